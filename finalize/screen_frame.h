// Clearing finalize's screens and drawing their double frame.
#pragma once

#include "common/console/colours.h"
#include "common/console/console.h"

namespace zemlo {

// Clears the whole screen to the background, the text colour white (or
// black when clearing black, as the title screen does).
void clearScreen(Console& console, Colour background, Colour foreground = kWhite);
// The double frame from column 2 to 79, lines 1 to 25.
void drawScreenFrame(Console& console, Colour background, Colour foreground);

}  // namespace zemlo
