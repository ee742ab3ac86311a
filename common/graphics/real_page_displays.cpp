/*
 * Forwards the two picture displays to their own modules and serves the text screen through stdout
 * and stdin.
 */
#include "real_page_displays.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "sdl_window.h"
#include "terminal_picture.h"

namespace zemlo {

OpenedView RealPageDisplays::openWindow(int width, int height) { return openSdlWindow(width, height); }

// The zemlo:: prefix picks the free function; without it the method would call itself.
OpenedView RealPageDisplays::openTerminalPicture() { return zemlo::openTerminalPicture(); }

void RealPageDisplays::writeLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void RealPageDisplays::readLine() {
  std::string line;
  std::getline(std::cin, line);
}

}  // namespace zemlo
