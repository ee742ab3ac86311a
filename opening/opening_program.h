// ZEMSTART's flow: draw the opening page for the caller's word and show it
// on the best display that opens (a window, else a picture inside the
// terminal) until Enter is pressed; where none opens, or graphics are
// switched off, the text screen says why and waits for Enter. The program
// always ends with exit code 0, so its caller goes on as usual.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/graphics/page_display.h"
#include "opening_page.h"

namespace zemlo {

// ZEMLO_GRAPHICS: "text" switches graphics off, "terminal" skips the window
// and draws in the terminal; anything else (or unset) tries both.
enum class GraphicsChoice { kAutomatic, kTerminal, kText };
GraphicsChoice graphicsChoiceFromSetting(const char* value);

struct OpeningRequest {
  std::string word;  // the first word of the command tail, or empty
  GraphicsChoice choice = GraphicsChoice::kAutomatic;
  // The page's fonts, or nothing with the reason they could not be read.
  const PageFonts* fonts = nullptr;
  std::string fontsReason;
};

int runOpeningScreen(const OpeningRequest& request, PageDisplays& displays);

// The text screen shown when no graphics can be drawn, for that reason.
void showGraphicsError(PageDisplays& displays, std::string_view reason);

}  // namespace zemlo
