// Reading the screen model back in tests: lines and stretches as CP437
// bytes, or as UTF-8 for readable failure messages.
#pragma once

#include <string>

#include "screen_model.h"

namespace zemlo {

// The 80 CP437 bytes of a line (1-25).
std::string screenLine(const ScreenModel& screen, int line);
// `length` CP437 bytes from (column, line), both counted from 1.
std::string screenText(const ScreenModel& screen, int column, int line, int length);
// The same in UTF-8 ("═" rather than byte 205).
std::string screenLineUtf8(const ScreenModel& screen, int line);
std::string screenTextUtf8(const ScreenModel& screen, int column, int line, int length);
// The whole screen, one UTF-8 line per screen line with trailing blanks
// removed, joined by '\n'.
std::string screenDump(const ScreenModel& screen);

// The lines of a screen worth keeping after the program ends: every
// non-blank line in UTF-8, trailing blanks (also 0 and 255) removed, each
// ending in '\n'.
std::string lastScreenText(const ScreenModel& screen);

}  // namespace zemlo
