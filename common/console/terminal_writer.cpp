/*
 * Turns the difference between the screen model and the remembered picture into one string of
 * sequences and UTF-8 text. frame hands changed cells to drawCell, which moves the cursor, sets
 * the attribute and writes the character, skipping whatever the remembered state already covers.
 * That state is updated while the string is built, so the caller must send the returned strings
 * completely and in order, or call invalidate.
 */
#include "terminal_writer.h"

#include <algorithm>
#include <utility>

#include "common/base/cp437.h"

namespace zemlo {
namespace {

// ANSI colour numbers of the PC colours 0-7 (blue and red, cyan and yellow
// change places).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Bit 3, the brightness, passes through unchanged: PC colour 9 becomes 4 + 8 = 12.
int ansiForeground(int pcColour) { return kAnsiColour[pcColour & 7] + (pcColour & 8); }

}  // namespace

TerminalWriter::TerminalWriter(TerminalCodes codes) : codes_(std::move(codes)) {}

void TerminalWriter::invalidate() {
  // The old cells stay in shown_, but frame ignores them while this is false and overwrites them
  // all.
  shownValid_ = false;
  attr_ = -1;
  line_ = column_ = -1;
  cursorVisible_ = -1;
}

std::string TerminalWriter::normalAttributes() {
  std::string out = codes_.normal + codes_.showCursor;
  // Cells and cursor position stay remembered, since these sequences change neither. The unknown
  // attribute makes the next drawn cell start with a reset.
  attr_ = -1;
  cursorVisible_ = -1;
  return out;
}

void TerminalWriter::moveTo(std::string& out, int line, int column) {
  if (line == line_ && column == column_) return;
  // The model counts from 1, the terminal codes from 0.
  out += codes_.moveTo(line - 1, column - 1);
  line_ = line;
  column_ = column;
}

// Sends only what differs from the attribute last sent. Bold (the bright
// foregrounds of an 8-colour terminal) and reverse can only be switched off
// by resetting everything, after which both colours are sent again.
void TerminalWriter::setAttributes(std::string& out, uint8_t attr) {
  // An unknown attr_ of -1 equals no byte value, so it never ends the method here.
  if (attr == attr_) return;
  const Cell cell{' ', attr};
  const bool bold = codes_.colours && !codes_.sixteenColours && colourNumber(cell.foreground()) >= 8;
  // Without colours, a background other than black is shown as reverse.
  const bool reverse = !codes_.colours && cell.background() != kBlack;
  // The 0 merely fills in for an unknown attribute; reset is then true and overrides the
  // comparisons with it.
  const Cell last{' ', static_cast<uint8_t>(attr_ < 0 ? 0 : attr_)};
  const bool lastBold = codes_.colours && !codes_.sixteenColours && colourNumber(last.foreground()) >= 8;
  const bool lastReverse = !codes_.colours && last.background() != kBlack;
  // On an 8-colour terminal, 0x07 to 0x0F sends bold alone, while 0x0F to 0x07 sends the reset and
  // both colours, although the foreground number stays 7.
  const bool reset = attr_ < 0 || (lastBold && !bold) || (lastReverse && !reverse);
  if (reset) out += codes_.normal;
  if (bold && (reset || !lastBold)) out += codes_.bold;
  if (reverse && (reset || !lastReverse)) out += codes_.reverse;
  if (codes_.colours) {
    const int foreground = codes_.sixteenColours ? ansiForeground(colourNumber(cell.foreground()))
                                                 : ansiForeground(colourNumber(cell.foreground()) & 7);
    const int lastForeground = codes_.sixteenColours ? ansiForeground(colourNumber(last.foreground()))
                                                     : ansiForeground(colourNumber(last.foreground()) & 7);
    if (reset || foreground != lastForeground) out += codes_.foreground(foreground);
    if (reset || cell.background() != last.background())
      out += codes_.background(kAnsiColour[colourNumber(cell.background())]);
  }
  attr_ = attr;
}

void TerminalWriter::drawCell(std::string& out, int column, int line, Cell cell) {
  moveTo(out, line, column);
  setAttributes(out, cell.attr);
  // Byte 0 is drawn as a space, so that it still takes up one column.
  appendUtf8(out, cell.ch == 0 ? U' ' : cp437ToUnicode(cell.ch));
  // After the last column the terminal's cursor waits to wrap; where it
  // stands then differs between terminals, so the next move is absolute.
  column_ = column < kScreenColumns ? column + 1 : -1;
}

void TerminalWriter::showCursor(std::string& out, const ScreenModel& screen) {
  const int visible = screen.cursorVisible ? 1 : 0;
  if (visible == cursorVisible_) return;
  out += visible ? codes_.showCursor : codes_.hideCursor;
  cursorVisible_ = visible;
}

std::string TerminalWriter::frame(const ScreenModel& screen) {
  std::string out;
  for (int line = 1; line <= kScreenLines; ++line) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell cell = screen.at(column, line);
      if (shownValid_ && cell == shown_.at(column, line)) continue;
      shown_.set(column, line, cell);
      // The cell is already recorded in shown_, so it counts as done and is not tried again in
      // each frame.
      if (codes_.lastCellScrolls && line == kScreenLines && column == kScreenColumns) continue;
      drawCell(out, column, line, cell);
    }
  }
  shownValid_ = true;
  // The cursor fields are plain public numbers, so they are brought onto the screen here. This
  // comes after the cells because drawing moves the terminal's cursor.
  moveTo(out, std::clamp(screen.cursorLine, 1, kScreenLines),
         std::clamp(screen.cursorColumn, 1, kScreenColumns));
  showCursor(out, screen);
  return out;
}

TerminalCodes ansiTerminalCodes() {
  TerminalCodes codes;
  codes.moveTo = [](int line, int column) {
    return "\x1b[" + std::to_string(line + 1) + ";" + std::to_string(column + 1) + "H";
  };
  codes.foreground = [](int colour) {
    // Colours 0-7 map to 30-37 and 8-15 to 90-97, so 12 gives 94.
    return "\x1b[" + std::to_string(colour < 8 ? 30 + colour : 90 + colour - 8) + "m";
  };
  codes.background = [](int colour) { return "\x1b[" + std::to_string(40 + colour) + "m"; };
  codes.normal = "\x1b[m";
  codes.bold = "\x1b[1m";
  codes.reverse = "\x1b[7m";
  codes.showCursor = "\x1b[?25h";
  codes.hideCursor = "\x1b[?25l";
  return codes;
}

}  // namespace zemlo
