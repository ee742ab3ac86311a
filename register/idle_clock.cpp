#include "idle_clock.h"

#include <string>

#include "common/console/console_routines.h"
#include "sale_screen.h"

namespace zemlo {

namespace {

constexpr int kColumnStep = 13;
constexpr int kWrapColumn = 56;
constexpr int kColumnBack = 68;

std::string timeText(const DateTexts& texts) {
  std::string hour = std::to_string(texts.hour);
  return "Time >" + std::string(hour.size() < 4 ? 4 - hour.size() : 0, ' ') + hour + ":" + texts.minuteText();
}

// Writes the text at the cursor; a last character that would fill the
// bottom-right cell of the screen is put there without moving the cursor,
// since writing it would scroll the whole screen up by a line.
void writeWithoutScrolling(Console& console, int column, int line, const std::string& text) {
  console.moveCursor(column, line);
  const int room = console.areaWidth() - column + 1;
  if (line < console.areaHeight() || static_cast<int>(text.size()) < room) {
    console.writeText(text);
    return;
  }
  console.writeText(text.substr(0, room - 1));
  console.putChar(column + room - 1, line, static_cast<uint8_t>(text[room - 1]));
}

// The time stays shown for the long pause. With pauses scaled to nothing it
// stays until a key comes or the minute changes, so the clock still shows
// and the loop does not spin.
void showTime(Console& console) {
  if (console.scaledPause(console.pauses.longPause) > 0)
    console.pause(console.pauses.longPause);
  else
    waitForKeyUntilNextMinute(console);
}

}  // namespace

void runIdleClock(RegisterState& state) {
  Console& console = state.console();
  console.selectArea(1, 1, 80, 25, kBlack, kGreen);
  console.clearArea();
  console.showCursor(false);
  int column = 1;
  int line = 1;
  do {
    readTimeText(console);
    line += 1;
    column += kColumnStep;
    writeWithoutScrolling(console, column, line, timeText(console.dateTexts));
    showTime(console);
    console.moveCursor(column, line);
    console.clearToLineEnd();
    console.pause(console.pauses.longPause);
    if (column >= kWrapColumn) column -= kColumnBack;
    if (line == 25) line = 0;
  } while (!console.keyWaiting());
  console.showCursor(true);
}

}  // namespace zemlo
