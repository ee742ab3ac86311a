// The routines on the console: frame, tones, pause calibration, the
// press-any-key prompt, the date and time texts and the header clock.
#include "console_routines.h"

#include <gtest/gtest.h>

#include "screen_text.h"
#include "scripted_terminal.h"

namespace zemlo {
namespace {

// The console keeps references to the terminal, sound and clock, so they are declared before it
// and outlive it.
struct Routines : ::testing::Test {
  ScriptedTerminal terminal;
  ScriptedSound sound;
  ScriptedClock clock;
  Console console{terminal, sound, clock};
  const ScreenModel& screen() { return console.screen(); }
};

// The index is (loops * 1000 + 110970) / 438, rounded down. The cases 195 and 196 lie on either
// side of the first row's limit of 699. A measurement yields at most 1191, so 4981 reaches the
// last row only by a direct call.
TEST(PauseLengths, SpeedIndexPicksTheTableRow) {
  struct Case {
    int loops, shortPause, mediumPause, longPause;
  } cases[] = {
      {0, 90, 660, 900},       // index 253
      {195, 90, 660, 900},     // index 698
      {196, 160, 790, 1300},   // index 700
      {1191, 500, 1400, 2400}, // index 2972
      {4981, 990, 2400, 4200}, // index 11625
  };
  for (const Case& c : cases) {
    const PauseLengths p = pauseLengthsFor(c.loops);
    EXPECT_EQ(p.shortPause, c.shortPause) << c.loops;
    EXPECT_EQ(p.mediumPause, c.mediumPause) << c.loops;
    EXPECT_EQ(p.longPause, c.longPause) << c.loops;
  }
}

// The count reaches 54 before the 55 ms span is over, and 54 / 55 rounds down to 0, which selects
// the first row.
TEST_F(Routines, CalibrationCountsOverFiftyFiveMilliseconds) {
  calibratePauses(console);
  // The scripted clock moves one millisecond per reading: one loop per ms.
  EXPECT_EQ(console.loopsPerMillisecond, 0);
  EXPECT_EQ(console.pauses.mediumPause, 660);
  // The measurement polls the clock and must not sleep.
  EXPECT_EQ(clock.sleptMs, 0);
}

TEST(Calibration, AFrozenClockEndsAtTheCountLimit) {
  struct FrozenClock : ScriptedClock {
    // The difference from the start stays 0, so only the 65535 limits can end the two loops: the
    // wait for a fresh millisecond and the count itself.
    uint64_t monotonicMs() override { return 5; }
  };
  ScriptedTerminal terminal;
  ScriptedSound sound;
  FrozenClock clock;
  Console console{terminal, sound, clock};
  calibratePauses(console);
  EXPECT_EQ(console.loopsPerMillisecond, 1191);  // 65535 div 55
  EXPECT_EQ(console.pauses.longPause, 2400);
}

TEST_F(Routines, CalibrationWithoutPausesReadsNoClock) {
  console.setPausePercent(0);
  calibratePauses(console);
  // Each reading would move the scripted clock on, so 0 shows that it was not read. The figure is
  // then 0 loops, which gives the first row.
  EXPECT_EQ(clock.monotonic, 0u);
  EXPECT_EQ(console.pauses.shortPause, 90);
}

// Switching a tone off is recorded as 0. The long low tone lasts a fixed 800 ms and does not take
// the 900 of longPause.
TEST_F(Routines, TonesUseThePauseLengths) {
  console.pauses = {90, 660, 900};
  lowTone(console);
  highTone(console);
  longLowTone(console);
  EXPECT_EQ(sound.tones, (std::vector<int>{293, 0, 893, 0, 200, 0}));
  EXPECT_EQ(clock.sleeps, (std::vector<int>{660, 90, 800}));
}

TEST_F(Routines, FullScreenFrame) {
  console.selectArea(1, 1, 80, 25, kBlue, kYellow);
  console.clearArea();
  // The edges run from column 3 to 78, 76 characters between the corners, and columns 1 and 80
  // stay blank.
  drawDoubleFrame(console, 2, 1, 79, 25, kBlue, kWhite);
  EXPECT_EQ(screenLineUtf8(screen(), 1), " ╔" + [] {
    std::string s;
    for (int i = 0; i < 76; ++i) s += "═";
    return s;
  }() + "╗ ");
  EXPECT_EQ(screenTextUtf8(screen(), 1, 12, 3), " ║ ");
  EXPECT_EQ(screenTextUtf8(screen(), 78, 12, 3), " ║ ");
  EXPECT_EQ(screenTextUtf8(screen(), 1, 25, 3), " ╚═");
  EXPECT_EQ(screenTextUtf8(screen(), 78, 25, 3), "═╝ ");
  // The frame uses the colours passed to it, not the yellow the area was selected with.
  EXPECT_EQ(screen().at(2, 1).attr, makeAttr(kBlue, kWhite));
}

TEST_F(Routines, FrameFillingItsAreaDoesNotScroll) {
  console.selectArea(21, 10, 30, 12, kRed, kWhite);
  // Positions are relative to the area, so (10, 3) is its bottom-right cell. An ordinary write
  // there would scroll the top edge away.
  drawDoubleFrame(console, 1, 1, 10, 3, kRed, kWhite);
  EXPECT_EQ(screenTextUtf8(screen(), 21, 10, 10), "╔════════╗");
  EXPECT_EQ(screenTextUtf8(screen(), 21, 12, 10), "╚════════╝");
}

TEST_F(Routines, PressAnyKeyIgnoresCodesUpToTwelve) {
  // Code 3 is among these and is an ordinary key here; only kBreakKey counts as a break.
  for (int code = 0; code <= 12; ++code) terminal.pushKey(code);
  terminal.pushKeys("!");
  pressAnyKey(console);
  // An empty queue shows that the prompt read past all 13 ignored codes and took the "!".
  EXPECT_TRUE(terminal.keys.empty());

  terminal.pushKeys("\t\x08");
  // The leading 0 is skipped and 80 ends the wait, so the "x" is still queued afterwards.
  terminal.pushExtended(80);  // a cursor key counts by its second code
  terminal.pushKeys("x");
  pressAnyKey(console);
  EXPECT_EQ(terminal.keys.size(), 1u);
}

TEST_F(Routines, PressAnyKeyColoursPerStyle) {
  struct Case {
    PressAnyKeyStyle style;
    uint8_t promptAttr;
    uint8_t afterAttr;  // the current colours afterwards
    bool cleared;
  } cases[] = {
      {PressAnyKeyStyle::CyanBarThenBlueScreen, makeAttr(kCyan, kBlack), makeAttr(kBlue, kWhite), true},
      {PressAnyKeyStyle::GreyBarThenBlackScreen, makeAttr(kLightGrey, kBlack), makeAttr(kBlack, kWhite),
       true},
      {PressAnyKeyStyle::GreyBarScreenKept, makeAttr(kLightGrey, kBlack), makeAttr(kLightGrey, kBlack),
       false},
  };
  for (const Case& c : cases) {
    console.selectArea(1, 1, 80, 25, kRed, kYellow);
    console.clearArea();
    terminal.pushKeys("\r");
    pressAnyKey(console, c.style);
    // Reading the key presents the screen first, so the terminal still holds the prompt after the
    // console's own screen has been cleared.
    EXPECT_EQ(screenText(terminal.presented, 26, 25, 27), " Press any key to continue ");
    EXPECT_EQ(terminal.presented.at(26, 25).attr, c.promptAttr);
    // The prompt colours only its own 27 cells, 26 to 52; the cell before it keeps the old
    // colours.
    EXPECT_EQ(terminal.presented.at(25, 25).attr, makeAttr(kRed, kYellow));
    const bool promptStays = screenText(screen(), 26, 25, 27) == " Press any key to continue ";
    EXPECT_EQ(promptStays, !c.cleared);
    EXPECT_EQ(screen().at(1, 1).attr, c.cleared ? c.afterAttr : makeAttr(kRed, kYellow));
    // The prompt leaves its last colours selected, so a caller that draws next must choose its
    // own.
    EXPECT_EQ(makeAttr(console.background(), console.foreground()), c.afterAttr);
  }
}

// The year text is the last two digits with a leading zero, so 2005 gives "05", while the full
// year is kept beside it.
TEST_F(Routines, DateTextsYearAndMonth) {
  struct Case {
    int year, month;
    const char* yearText;
    const char* monthText;
  } cases[] = {
      {2000, 1, "00", " Jan "}, {2005, 10, "05", " Okt "}, {1999, 12, "99", " Dez "},
      {1996, 3, "96", " Mar "}, {2026, 5, "26", " May "},
  };
  for (const Case& c : cases) {
    clock.current = {c.year, c.month, 7, 0, 0, 0, 0};
    readDateText(console);
    EXPECT_EQ(console.dateTexts.yearText, c.yearText) << c.year;
    EXPECT_EQ(console.dateTexts.monthText, c.monthText) << c.month;
    EXPECT_EQ(console.dateTexts.year, c.year);
  }
}

// A one-digit day shortens the text, from 19 characters to 18, but a one-digit hour is padded with
// a blank.
TEST_F(Routines, HeaderClockLengthAndColumns) {
  struct Case {
    int day, hour, minute;
    const char* text;  // from column 59
  } cases[] = {
      {25, 14, 30, " 25 Jan 96 \xCD 14:30 "},
      {5, 9, 7, " 5 Jan 96 \xCD  9:07 "},
  };
  for (const Case& c : cases) {
    // Clearing for each case keeps the longer first header from leaving a character behind the
    // shorter second one.
    console.selectArea(1, 1, 80, 25, kBlack, kLightGrey);
    console.clearArea();
    clock.current = {1996, 1, c.day, c.hour, c.minute, 0, 0};
    readDateText(console);
    readTimeText(console);
    drawHeaderClock(console);
    const std::string text = c.text;
    // Compares through column 80, so anything left after the text would fail as well.
    EXPECT_EQ(screenText(screen(), 59, 1, 22), text + std::string(22 - text.size(), ' '));
    EXPECT_EQ(screen().at(59, 1).attr, makeAttr(kBlue, kWhite));
    EXPECT_EQ(console.cursorColumn(), 59 + static_cast<int>(text.size()));
    EXPECT_EQ(console.dateTexts.minute, c.minute);
  }
}

}  // namespace
}  // namespace zemlo
