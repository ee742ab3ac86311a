// TerminalWriter: the bytes that bring a terminal's picture up to date with
// the screen model.
//
// It remembers what the terminal shows and writes only the cells that
// changed, with a colour or cursor sequence only where the last one sent
// does not already fit. Typing a character into a field therefore costs the
// character alone: the colours are those of the cell before it and the
// cursor already stands there. Nothing is reset at the end of a frame; the
// caller asks for normalAttributes() before it hands the terminal over.
//
// It knows no terminal library: the terminal's sequences come in as
// TerminalCodes, so tests give it plain ANSI ones.
#pragma once

#include <functional>
#include <string>

#include "screen_model.h"

namespace zemlo {

struct TerminalCodes {
  // Each gives the sequence, or an empty text where the terminal has none.
  std::function<std::string(int line, int column)> moveTo;  // counted from 0
  std::function<std::string(int colour)> foreground;        // ANSI colour 0-15
  std::function<std::string(int colour)> background;        // ANSI colour 0-7
  std::string normal;  // all attributes and colours off
  std::string bold;
  std::string reverse;
  std::string showCursor;
  std::string hideCursor;
  bool colours = true;           // foreground and background can be set
  bool sixteenColours = true;    // foreground 8-15 exist; else they are bold
  bool lastCellScrolls = false;  // writing the bottom-right cell scrolls
};

class TerminalWriter {
 public:
  explicit TerminalWriter(TerminalCodes codes);

  // Forgets what the terminal shows, for after it was cleared, resized or
  // used by another program: the next frame draws every cell.
  void invalidate();
  // The bytes that make the terminal show the screen and its cursor.
  std::string frame(const ScreenModel& screen);
  // Normal attributes and a visible cursor, for leaving the terminal to
  // someone else; afterwards the writer sends its colours afresh.
  std::string normalAttributes();

 private:
  void moveTo(std::string& out, int line, int column);
  void setAttributes(std::string& out, uint8_t attr);
  void drawCell(std::string& out, int column, int line, Cell cell);
  void showCursor(std::string& out, const ScreenModel& screen);

  TerminalCodes codes_;
  ScreenModel shown_;
  bool shownValid_ = false;
  int attr_ = -1;  // the attribute last sent; -1 unknown
  int line_ = -1;  // where the terminal's cursor stands; -1 unknown
  int column_ = -1;
  int cursorVisible_ = -1;
};

// ANSI sequences (xterm and its kind), for tests and as a fallback.
TerminalCodes ansiTerminalCodes();

}  // namespace zemlo
