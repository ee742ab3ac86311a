// The picture in an SDL2 window of its own size, on a real display (X11,
// Wayland, the Linux framebuffer or KMS, whatever SDL's video opens). SDL's
// offscreen and dummy drivers open without any display and do not count.
// Enter in the window or in the terminal, or closing the window, ends it.
#pragma once

#include "page_display.h"

namespace zemlo {

OpenedView openSdlWindow(int width, int height);

}  // namespace zemlo
