// ZEMSTART: the opening page, shown with the caller's word ("INSTALL",
// "SETUP", "END" or none).
#include <cstdlib>
#include <optional>

#include "common/graphics/real_page_displays.h"
#include "opening/opening_program.h"
#include "opening/page_fonts.h"

int main(int argc, char** argv) {
  zemlo::OpeningRequest request;
  if (argc > 1) request.word = argv[1];
  request.choice = zemlo::graphicsChoiceFromSetting(std::getenv("ZEMLO_GRAPHICS"));
  std::optional<zemlo::PageFonts> fonts;
  if (request.choice != zemlo::GraphicsChoice::kText) fonts = zemlo::loadPageFonts(request.fontsReason);
  if (fonts) request.fonts = &*fonts;
  zemlo::RealPageDisplays displays;
  return zemlo::runOpeningScreen(request, displays);
}
