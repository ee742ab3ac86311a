// The output side of the console: area, colours, cursor, writing and
// scrolling. Input, line entry and timing live in console_input.cpp.
#include "console.h"

#include <algorithm>

#include "key_codes.h"

namespace zemlo {

// Copies the starting cursor into the screen model, so both agree before the first write.
Console::Console(Terminal& terminal, Sound& sound, Clock& clock)
    : terminal_(terminal), sound_(sound), clock_(clock) {
  syncCursor();
}

// Each edge is clamped to the screen on its own, so a right edge of 90 becomes 80. Even when a
// reversed rectangle is refused, the colours change and the cursor goes home in the old area.
void Console::selectArea(int left, int top, int right, int bottom, Colour background, Colour foreground) {
  left = std::clamp(left, 1, kScreenColumns);
  right = std::clamp(right, 1, kScreenColumns);
  top = std::clamp(top, 1, kScreenLines);
  bottom = std::clamp(bottom, 1, kScreenLines);
  // A reversed rectangle would leave no cell to write to; keep the old area.
  if (left <= right && top <= bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
  }
  setBackground(background);
  setForeground(foreground);
  column_ = 1;
  line_ = 1;
  syncCursor();
}

void Console::setForeground(Colour colour) { foreground_ = Colour(colourNumber(colour) & 0x0F); }

// Backgrounds are taken modulo 8: 15 paints light grey.
void Console::setBackground(Colour colour) { background_ = Colour(colourNumber(colour) & 0x07); }

Cell Console::blank() const { return Cell{' ', makeAttr(background_, foreground_)}; }

void Console::clearArea() {
  for (int line = top_; line <= bottom_; ++line)
    for (int column = left_; column <= right_; ++column) screen_.set(column, line, blank());
  column_ = 1;
  line_ = 1;
  syncCursor();
}

// The cursor stays where it is. Area positions count from 1, hence the -1: column 10 in an area
// starting at 21 is screen column 30.
void Console::clearToLineEnd() {
  const int line = top_ + line_ - 1;
  for (int column = left_ + column_ - 1; column <= right_; ++column)
    screen_.set(column, line, blank());
}

void Console::moveCursor(int column, int line) {
  if (column < 1 || column > areaWidth() || line < 1 || line > areaHeight()) return;
  column_ = column;
  line_ = line;
  syncCursor();
}

int Console::cursorColumn() const { return column_; }
int Console::cursorLine() const { return line_; }

void Console::showCursor(bool visible) { screen_.cursorVisible = visible; }

// The cast keeps CP437 codes above 127 from turning negative.
void Console::writeText(std::string_view text) {
  for (char c : text) writeChar(static_cast<uint8_t>(c));
}

void Console::writeChar(uint8_t ch) {
  switch (ch) {
    case kBell:
      terminal_.bell();
      return;
    case kBackspace:
      if (column_ > 1) --column_;
      break;
    case kEnter:  // carriage return
      column_ = 1;
      break;
    case kLineFeed:
      // Keeps the column, so starting a fresh line takes both a carriage return and a line feed.
      lineFeed();
      break;
    default:
      screen_.set(left_ + column_ - 1, top_ + line_ - 1, Cell{ch, makeAttr(background_, foreground_)});
      // The wrap comes as soon as the last column is filled, not at the next character. Writing
      // the area's bottom-right cell therefore scrolls it; putChar avoids that.
      if (++column_ > areaWidth()) {
        column_ = 1;
        lineFeed();
      }
  }
  syncCursor();
}

void Console::putChar(int column, int line, uint8_t ch) {
  if (column < 1 || column > areaWidth() || line < 1 || line > areaHeight()) return;
  screen_.set(left_ + column - 1, top_ + line - 1, Cell{ch, makeAttr(background_, foreground_)});
}

void Console::lineFeed() {
  if (line_ < areaHeight())
    ++line_;
  else
    scrollUp();
}

// Moves every line of the area up by one; the new bottom line is blank in
// the current colours.
void Console::scrollUp() {
  // Copies from the top down, so each line is read before it is overwritten. An area of one line
  // skips the copy and is only blanked.
  for (int line = top_; line < bottom_; ++line)
    for (int column = left_; column <= right_; ++column)
      screen_.set(column, line, screen_.at(column, line + 1));
  for (int column = left_; column <= right_; ++column) screen_.set(column, bottom_, blank());
}

// Must follow every change of the area's origin or of the cursor, since the model holds screen
// positions and column_ and line_ hold area positions.
void Console::syncCursor() {
  screen_.cursorColumn = left_ + column_ - 1;
  screen_.cursorLine = top_ + line_ - 1;
}

void Console::present() { terminal_.present(screen_); }

void Console::suspend() {
  // Pending drawing is handed over before the terminal is given up.
  present();
  terminal_.suspend();
}

void Console::resume() { terminal_.resume(); }

void Console::finish() { terminal_.finish(screen_); }

}  // namespace zemlo
