// Routines built on the console operations, shared by the programs.
#pragma once

#include "console.h"

namespace zemlo {

// How "Press any key to continue" looks on line 25, and what is left after
// the key: the bar black on cyan and the screen then cleared white on blue;
// the bar black on light grey and the screen then cleared white on black;
// or the bar black on light grey with the screen left as it is.
enum class PressAnyKeyStyle { CyanBarThenBlueScreen, GreyBarThenBlackScreen, GreyBarScreenKept };

void drawDoubleFrame(Console& console, int left, int top, int right, int bottom, Colour background,
                     Colour foreground);
void lowTone(Console& console);      // 293 Hz for mediumPause
void highTone(Console& console);     // 893 Hz for shortPause
void longLowTone(Console& console);  // 200 Hz for 800 ms
// Measures loopsPerMillisecond (0-1191) and sets the three pause lengths.
void calibratePauses(Console& console);
// The pause-length row for a measured loopsPerMillisecond.
PauseLengths pauseLengthsFor(int loopsPerMillisecond);
void pressAnyKey(Console& console, PressAnyKeyStyle style = PressAnyKeyStyle::CyanBarThenBlueScreen);
void readDateText(Console& console);
void readTimeText(Console& console);
void drawHeaderClock(Console& console);
// Waits for a key, at most until the clock's minute changes, so a screen
// that shows the time sleeps between its updates. True when a key is
// waiting (it is not taken).
bool waitForKeyUntilNextMinute(Console& console);

}  // namespace zemlo
