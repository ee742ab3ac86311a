#include "console_routines.h"

#include <algorithm>
#include <array>

#include "colours.h"

namespace zemlo {
namespace {

constexpr uint8_t kHorizontal = 205, kVertical = 186;
constexpr uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;

struct PauseRow {
  int highestIndex;
  PauseLengths lengths;
};

constexpr std::array<PauseRow, 9> kPauseRows{{
    {699, {90, 660, 900}},
    {1599, {160, 790, 1300}},
    {2199, {280, 980, 1600}},
    {2749, {400, 1250, 2050}},
    {3499, {500, 1400, 2400}},
    {4499, {600, 1650, 2800}},
    {5499, {740, 1880, 3200}},
    {7999, {880, 2100, 3700}},
    {12000, {990, 2400, 4200}},
}};

constexpr int kTickMs = 55;
constexpr int kMaxLoopCount = 65535;

// Writes one frame character at a position of the area. The area's own
// bottom-right cell is written without moving the cursor, since writing
// there would scroll the area and tear the frame.
void frameChar(Console& console, int column, int line, uint8_t ch) {
  if (column == console.areaWidth() && line == console.areaHeight()) {
    console.putChar(column, line, ch);
    return;
  }
  console.moveCursor(column, line);
  if (console.cursorColumn() == column && console.cursorLine() == line) console.writeChar(ch);
}

}  // namespace

void drawDoubleFrame(Console& console, int left, int top, int right, int bottom, Colour background,
                     Colour foreground) {
  console.setForeground(foreground);
  console.setBackground(background);
  for (int column = left + 1; column < right; ++column) {
    frameChar(console, column, top, kHorizontal);
    frameChar(console, column, bottom, kHorizontal);
  }
  for (int line = top + 1; line < bottom; ++line) {
    frameChar(console, left, line, kVertical);
    frameChar(console, right, line, kVertical);
  }
  frameChar(console, left, top, kTopLeft);
  frameChar(console, right, top, kTopRight);
  frameChar(console, left, bottom, kBottomLeft);
  frameChar(console, right, bottom, kBottomRight);
}

void lowTone(Console& console) {
  console.toneOn(293);
  console.pause(console.pauses.mediumPause);
  console.toneOff();
}

void highTone(Console& console) {
  console.toneOn(893);
  console.pause(console.pauses.shortPause);
  console.toneOff();
}

void longLowTone(Console& console) {
  console.toneOn(200);
  console.pause(800);
  console.toneOff();
}

PauseLengths pauseLengthsFor(int loopsPerMillisecond) {
  const int loops = std::clamp(loopsPerMillisecond, 0, kMaxLoopCount);
  const int speedIndex = (loops * 1000 + 110970) / 438;
  for (const PauseRow& row : kPauseRows)
    if (speedIndex <= row.highestIndex) return row.lengths;
  // Beyond the table (not reachable from a measured figure): the longest row.
  return kPauseRows.back().lengths;
}

// Counts polling-loop iterations over one 55 ms timer span, starting at a
// fresh millisecond, capped at 65535, and divides by 55 (0-1191). When
// pauses are switched off the measurement is skipped: it would cost real
// time for lengths that are never waited for.
static int measureLoopsPerMillisecond(Console& console) {
  if (console.pausePercent() == 0) return 0;
  const uint64_t previous = console.monotonicMs();
  uint64_t start = previous;
  // A clock that stands still (a frozen test clock) must not hang the start.
  for (int i = 0; start == previous && i < kMaxLoopCount; ++i) start = console.monotonicMs();
  int count = 0;
  while (count < kMaxLoopCount && console.monotonicMs() - start < kTickMs) ++count;
  return count / kTickMs;
}

void calibratePauses(Console& console) {
  console.loopsPerMillisecond = measureLoopsPerMillisecond(console);
  console.pauses = pauseLengthsFor(console.loopsPerMillisecond);
}

void pressAnyKey(Console& console, PressAnyKeyStyle style) {
  const bool blue = style == PressAnyKeyStyle::CyanBarThenBlueScreen;
  console.selectArea(1, 1, 80, 25, blue ? kCyan : kLightGrey, kBlack);
  console.moveCursor(26, 25);
  console.writeText(" Press any key to continue ");
  // Codes 0-12 are ignored, so an extended key counts by its scan code.
  while (console.readKey() <= 12) {
  }
  if (style == PressAnyKeyStyle::GreyBarScreenKept) return;
  console.selectArea(1, 1, 80, 25, blue ? kBlue : kBlack, kWhite);
  console.clearArea();
}

}  // namespace zemlo
