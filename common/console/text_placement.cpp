/*
 * Places text by setting the active area and colours first, then the cursor, then writing. Where
 * colours are given, the whole screen is selected, so columns and lines count from its top left
 * corner whatever window was active before.
 */
#include "text_placement.h"

namespace zemlo {

void writeAt(Console& console, int column, int line, std::string_view text) {
  console.moveCursor(column, line);
  console.writeText(text);
}

void writeAt(Console& console, int column, int line, std::string_view text, Colour background,
             Colour foreground) {
  console.selectArea(1, 1, kScreenColumns, kScreenLines, background, foreground);
  writeAt(console, column, line, text);
}

void writeLabels(Console& console, std::span<const ScreenLabel> labels, Colour background,
                 Colour foreground) {
  // The plain writeAt selects nothing, so this one selection covers each label.
  console.selectArea(1, 1, kScreenColumns, kScreenLines, background, foreground);
  for (const ScreenLabel& label : labels) writeAt(console, label.column, label.line, label.text);
}

void writeInWindow(Console& console, int left, int line, int right, Colour background, Colour foreground,
                   std::string_view text) {
  console.selectArea(left, line, right, line, background, foreground);
  console.writeText(text);
}

}  // namespace zemlo
