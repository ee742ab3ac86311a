// The colours and the small writing helpers finalize's screens share.
#pragma once

#include <string>
#include <string_view>

#include "common/console/colours.h"
#include "common/console/console.h"

namespace zemlo {

// Writes a text at a column and line of the whole screen in the given
// colours; the whole screen is the active area afterwards.
void writeAt(Console& console, int column, int line, std::string_view text, int background,
             int foreground);
// Clears the whole screen to the background, the text colour white (or
// black when clearing black, as the title screen does).
void clearScreen(Console& console, int background, int foreground = kWhite);
// The double frame from column 2 to 79, lines 1 to 25.
void drawScreenFrame(Console& console, int background, int foreground);
// A text right-justified in width columns; longer texts stay whole.
std::string rightJustified(std::string_view text, size_t width);

}  // namespace zemlo
