/*
 * Makes the whole 80 by 25 screen the active area before clearing or framing it, so an area
 * selected earlier does not limit the result.
 */
#include "screen_frame.h"

#include "common/console/console_routines.h"

namespace zemlo {

void clearScreen(Console& console, Colour background, Colour foreground) {
  console.selectArea(1, 1, 80, 25, background, foreground);
  console.clearArea();
}

void drawScreenFrame(Console& console, Colour background, Colour foreground) {
  console.selectArea(1, 1, 80, 25, background, foreground);
  drawDoubleFrame(console, 2, 1, 79, 25, background, foreground);
}

}  // namespace zemlo
