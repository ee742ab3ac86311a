/*
 * Turns screen lines into strings, as the model's raw bytes or as UTF-8. The two whole-screen
 * functions cut trailing blanks while a character is still one byte, and convert afterwards.
 */
#include "screen_text.h"

#include "common/base/cp437.h"

namespace zemlo {
namespace {

// Byte 255 is the no-break space of code page 437, so it looks as empty as a space.
bool isBlank(uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

}  // namespace

std::string screenLine(const ScreenModel& screen, int line) { return screen.lineText(line); }

std::string screenText(const ScreenModel& screen, int column, int line, int length) {
  return screen.text(column, line, length);
}

std::string screenLineUtf8(const ScreenModel& screen, int line) {
  return cp437ToUtf8(screen.lineText(line));
}

std::string screenTextUtf8(const ScreenModel& screen, int column, int line, int length) {
  return cp437ToUtf8(screen.text(column, line, length));
}

std::string screenDump(const ScreenModel& screen) {
  std::string out;
  for (int line = 1; line <= kScreenLines; ++line) {
    std::string text = screen.lineText(line);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    // The separator goes before each line but the first, so empty lines keep their place and a
    // blank screen gives 24 newlines.
    if (line > 1) out.push_back('\n');
    out += cp437ToUtf8(text);
  }
  return out;
}

std::string lastScreenText(const ScreenModel& screen) {
  std::string out;
  for (int line = 1; line <= kScreenLines; ++line) {
    std::string text = screen.lineText(line);
    while (!text.empty() && isBlank(static_cast<uint8_t>(text.back()))) text.pop_back();
    if (text.empty()) continue;
    for (char c : text) {
      const auto ch = static_cast<uint8_t>(c);
      // Bytes 0 and 255 inside a line become plain spaces too.
      appendUtf8(out, isBlank(ch) ? U' ' : cp437ToUnicode(ch));
    }
    out.push_back('\n');
  }
  return out;
}

}  // namespace zemlo
