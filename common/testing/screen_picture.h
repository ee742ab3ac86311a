// Whole screens in tests: the screen as text, to compare with a picture of
// it written as a raw string literal, one screen line per source line.
#pragma once

#include <string>
#include <string_view>

#include "common/console/screen_text.h"

namespace zemlo {

// screenDump's UTF-8 lines from firstLine on, without the blank lines at
// the end of the screen, each ending in '\n'.
inline std::string shownScreen(const ScreenModel& screen, int firstLine = 1) {
  std::string text = screenDump(screen);
  for (int line = 1; line < firstLine; ++line) text.erase(0, text.find('\n') + 1);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text + '\n';
}

// A picture written as R"(<line break>...<line break>)": the line break
// after the opening quote is left off, so that the first screen line
// starts in the source's first column as the others do.
inline std::string screenPicture(std::string_view picture) {
  if (!picture.empty() && picture.front() == '\n') picture.remove_prefix(1);
  return std::string(picture);
}

}  // namespace zemlo
