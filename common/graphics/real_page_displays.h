// The displays of a real machine: the SDL2 window, the terminal picture
// through libchafa, and standard input and output as the text screen.
#pragma once

#include "page_display.h"

namespace zemlo {

class RealPageDisplays : public PageDisplays {
 public:
  OpenedView openWindow(int width, int height) override;
  OpenedView openTerminalPicture() override;
  void writeLine(std::string_view text) override;
  void readLine() override;
};

}  // namespace zemlo
