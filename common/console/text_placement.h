// Writing a text at a place of the screen: at a column and line, or into a
// one-line window. Every program's screens write their fixed texts and
// their fields with these.
#pragma once

#include <span>
#include <string_view>

#include "colours.h"
#include "console.h"

namespace zemlo {

// Writes the text from a column and line of the active area, in the current
// colours.
void writeAt(Console& console, int column, int line, std::string_view text);
// The same with the whole screen made the active area in the given colours
// first; the whole screen stays active afterwards.
void writeAt(Console& console, int column, int line, std::string_view text, Colour background,
             Colour foreground);

// A fixed text of a screen and where it starts.
struct ScreenLabel {
  int column, line;
  const char* text;
};
// Writes the labels with the whole screen active, in the given colours.
void writeLabels(Console& console, std::span<const ScreenLabel> labels, Colour background, Colour foreground);

// Makes columns left-right of the line the active area and writes the text
// from its first column, without clearing the rest; the window is chosen
// one column wider than the text where the text fills a field, so that the
// cursor stays inside.
void writeInWindow(Console& console, int left, int line, int right, Colour background, Colour foreground,
                   std::string_view text);

}  // namespace zemlo
