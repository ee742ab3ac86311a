// ScreenModel: the 80x25 text screen as plain memory.
//
// Each cell holds a code page 437 byte and a colour attribute (foreground
// 0-15 in the low nibble, background 0-7 in the high nibble). The model knows
// nothing of any terminal; backends copy it out, tests read it back.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "colours.h"

namespace zemlo {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenLines = 25;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;  // light grey on black
  Colour foreground() const { return Colour(attr & 0x0F); }
  Colour background() const { return Colour((attr >> 4) & 0x07); }
  bool operator==(const Cell&) const = default;
};

inline uint8_t makeAttr(Colour background, Colour foreground) {
  return static_cast<uint8_t>(((colourNumber(background) & 7) << 4) | (colourNumber(foreground) & 15));
}

class ScreenModel {
 public:
  // Columns and lines are counted from 1. Out-of-range positions are clamped
  // away: reads give a blank cell, writes are dropped.
  Cell at(int column, int line) const;
  void set(int column, int line, Cell cell);

  // The characters of one line (80 bytes, CP437), or of columns first..last.
  std::string lineText(int line) const;
  std::string text(int column, int line, int length) const;

  // Cursor as the console last placed it, in screen coordinates.
  int cursorColumn = 1;
  int cursorLine = 1;
  bool cursorVisible = true;

 private:
  std::array<Cell, kScreenColumns * kScreenLines> cells_{};
};

}  // namespace zemlo
