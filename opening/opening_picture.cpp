// Saves the opening page of a word as a PNG picture, for the README and for
// comparing with a screenshot of the window.
// Usage: opening_picture WORD MAXY FILE.png   (WORD may be "")
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/graphics/png_file.h"
#include "opening/page_fonts.h"
#include "opening/opening_page.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s WORD MAXY FILE.png\n", argv[0]);
    return 2;
  }
  const int maxY = std::atoi(argv[2]);
  if (maxY < 199 || maxY > 4095) {
    std::fprintf(stderr, "MAXY must be 199-4095 (479 for 640x480, 349 for 640x350)\n");
    return 2;
  }
  std::string reason;
  auto fonts = zemlo::loadPageFonts(reason);
  if (!fonts) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    return 1;
  }
  const zemlo::IndexedImage page =
      zemlo::drawOpeningPage(argv[1], *fonts, zemlo::kPageMaxX, maxY);
  return zemlo::writePngFile(argv[3], page) ? 0 : 1;
}
