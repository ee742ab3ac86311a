/*
 * Selects the whole 80 by 25 screen before each write, clear or frame, so positions do not depend
 * on an area selected earlier.
 */
#include "screen_text.h"

#include "common/console/console_routines.h"

namespace zemlo {

void writeAt(Console& console, int column, int line, std::string_view text, int background,
             int foreground) {
  console.selectArea(1, 1, 80, 25, background, foreground);
  console.moveCursor(column, line);
  console.writeText(text);
}

void clearScreen(Console& console, int background, int foreground) {
  console.selectArea(1, 1, 80, 25, background, foreground);
  console.clearArea();
}

void drawScreenFrame(Console& console, int background, int foreground) {
  console.selectArea(1, 1, 80, 25, background, foreground);
  drawDoubleFrame(console, 2, 1, 79, 25, background, foreground);
}

std::string rightJustified(std::string_view text, size_t width) {
  std::string result(text);
  // The size is checked first because the unsigned difference would wrap for a longer text; "Anne"
  // in 12 columns gets 8 blanks.
  if (result.size() < width) result.insert(0, width - result.size(), ' ');
  return result;
}

}  // namespace zemlo
