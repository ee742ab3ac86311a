// Screen rules of the console: area, colours, cursor, wrapping, scrolling
// and the control characters.
#include "console.h"

#include <gtest/gtest.h>

#include "screen_text.h"
#include "scripted_terminal.h"

namespace zemlo {
namespace {

// A new fixture is built for each test, so no cursor, area or colour carries over. Members are
// constructed in declaration order, so the three scripted parts must stay above the console that
// is given them.
struct ConsoleFixture : ::testing::Test {
  ScriptedTerminal terminal;
  ScriptedSound sound;
  ScriptedClock clock;
  Console console{terminal, sound, clock};
  const ScreenModel& screen() { return console.screen(); }
};

using ConsoleScreen = ConsoleFixture;

// A background keeps only its number modulo 8, so white 15 becomes light grey 7 and light blue 9
// becomes blue 1. The foreground keeps all sixteen colours, which is why yellow and white come
// back unchanged.
TEST_F(ConsoleScreen, SelectAreaSetsColoursModuloEightAndHomesCursor) {
  struct Case {
    Colour background, foreground;
    Colour wantBackground, wantForeground;
  };
  for (const Case& c : {Case{kWhite, kBlack, kLightGrey, kBlack}, Case{kRed, kWhite, kRed, kWhite},
                        Case{kLightBlue, kYellow, kBlue, kYellow}}) {
    console.selectArea(10, 5, 20, 8, c.background, c.foreground);
    console.writeText("x");
    const Cell cell = screen().at(10, 5);
    EXPECT_EQ(cell.ch, 'x');
    EXPECT_EQ(cell.background(), c.wantBackground) << colourNumber(c.background);
    EXPECT_EQ(cell.foreground(), c.wantForeground) << colourNumber(c.foreground);
  }
  // The console counts columns from the area's left edge, the screen model from the screen's.
  // After one character the cursor is in area column 2, which is screen column 10 + 2 - 1 = 11.
  EXPECT_EQ(console.cursorColumn(), 2);
  EXPECT_EQ(screen().cursorColumn, 11);
  EXPECT_EQ(screen().cursorLine, 5);
}

TEST_F(ConsoleScreen, ClearAreaPaintsOnlyTheAreaInCurrentColours) {
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  console.clearArea();
  console.selectArea(21, 10, 59, 12, kRed, kWhite);
  // Moved off the home position first, so the later checks for 1, 1 show that clearing itself
  // homes the cursor.
  console.moveCursor(5, 2);
  console.clearArea();
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(console.cursorLine(), 1);
  EXPECT_EQ(screen().at(21, 10).attr, makeAttr(kRed, kWhite));
  EXPECT_EQ(screen().at(59, 12).attr, makeAttr(kRed, kWhite));
  // These three cells lie one step right of, below and left of the red area; they must keep the
  // blue of the first clear.
  EXPECT_EQ(screen().at(60, 12).attr, makeAttr(kBlue, kWhite));
  EXPECT_EQ(screen().at(21, 13).attr, makeAttr(kBlue, kWhite));
  EXPECT_EQ(screen().at(20, 10).attr, makeAttr(kBlue, kWhite));
}

TEST_F(ConsoleScreen, ClearToLineEndStopsAtAreaEdgeAndKeepsCursor) {
  console.selectArea(1, 1, 80, 25, kBlack, kLightGrey);
  console.writeText(std::string(80, '#'));
  console.selectArea(5, 1, 10, 3, kLightGrey, kBlack);
  // Area column 3 is screen column 5 + 3 - 1 = 7, so clearing runs over columns 7 to 10. That
  // leaves six marks on the left, four blanks, and the marks from column 11 on.
  console.moveCursor(3, 1);
  console.clearToLineEnd();
  EXPECT_EQ(screenText(screen(), 1, 1, 12), "######    ##");
  EXPECT_EQ(console.cursorColumn(), 3);
  EXPECT_EQ(screen().at(7, 1).attr, makeAttr(kLightGrey, kBlack));
}

TEST_F(ConsoleScreen, MoveCursorOutsideTheAreaIsIgnored) {
  console.selectArea(10, 10, 19, 14, kBlack, kLightGrey);
  console.moveCursor(4, 3);
  // The area is 10 columns by 5 lines, so 11 and 6 are the first values past its far edges and 0
  // the first before its near ones. A bad column or line rejects the whole move: neither
  // coordinate changes, and nothing is clamped.
  for (auto [column, line] : {std::pair{0, 1}, {11, 1}, {1, 6}, {1, 0}, {-3, -3}}) {
    console.moveCursor(column, line);
    EXPECT_EQ(console.cursorColumn(), 4) << column << "," << line;
    EXPECT_EQ(console.cursorLine(), 3) << column << "," << line;
  }
  // The last valid position is the far corner: 10 + 10 - 1 = 19 and 10 + 5 - 1 = 14.
  console.moveCursor(10, 5);
  EXPECT_EQ(screen().cursorColumn, 19);
  EXPECT_EQ(screen().cursorLine, 14);
}

// A 7-column area: six characters leave the cursor in column 7, the
// seventh wraps to the next line, or scrolls a one-line area blank.
TEST_F(ConsoleScreen, WritingWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  console.selectArea(30, 5, 36, 6, kGreen, kYellow);
  console.writeText("abcdef");
  EXPECT_EQ(console.cursorColumn(), 7);
  console.writeText("g");
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(console.cursorLine(), 2);

  console.selectArea(30, 10, 36, 10, kGreen, kYellow);
  console.writeText("abcdefg");
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(console.cursorLine(), 1);
  // Nine columns are read from 29, one more on each side than the area has, so a character
  // spilling past either edge would show as well.
  EXPECT_EQ(screenText(screen(), 29, 10, 9), "         ");
  EXPECT_EQ(screen().at(30, 10).attr, makeAttr(kGreen, kYellow));
}

TEST_F(ConsoleScreen, ScrollingMovesOnlyTheAreaUp) {
  console.writeText(std::string(80, '*'));
  console.selectArea(3, 1, 6, 3, kBlack, kLightGrey);
  console.writeText("111122223333");
  // The stars in columns 1, 2, 7 and 8 share the scrolled rows but lie outside the area, so they
  // must stay put.
  EXPECT_EQ(screenText(screen(), 1, 1, 8), "**2222**");
  EXPECT_EQ(screenText(screen(), 3, 2, 4), "3333");
  EXPECT_EQ(screenText(screen(), 3, 3, 4), "    ");
  EXPECT_EQ(console.cursorLine(), 3);
}

TEST_F(ConsoleScreen, ControlCharactersMoveTheCursorWithoutShowing) {
  console.selectArea(11, 4, 20, 5, kBlack, kLightGrey);
  // Three letters put the cursor in column 4 and the backspace returns it to 3. It erases nothing:
  // the c is still there when the line is read below.
  console.writeText("abc\x08");
  EXPECT_EQ(console.cursorColumn(), 3);
  console.writeText("\rX");
  EXPECT_EQ(screenText(screen(), 11, 4, 3), "Xbc");
  console.writeText("\n");
  EXPECT_EQ(console.cursorColumn(), 2);  // a line feed keeps the column
  EXPECT_EQ(console.cursorLine(), 2);
  console.writeText("\n");               // on the bottom line: scrolls
  EXPECT_EQ(console.cursorLine(), 2);
  EXPECT_EQ(screenText(screen(), 11, 4, 3), "   ");
  console.writeText("\x07\x07");
  EXPECT_EQ(terminal.bells, 2);
  EXPECT_EQ(screenText(screen(), 11, 5, 3), "   ");
}

TEST_F(ConsoleScreen, BackspaceAtTheLeftEdgeDoesNotMove) {
  console.selectArea(11, 4, 20, 5, kBlack, kLightGrey);
  console.moveCursor(1, 2);
  console.writeText("\x08\x08");
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(console.cursorLine(), 2);
}

TEST_F(ConsoleScreen, BottomRightOfFullScreenScrollsTheScreen) {
  console.moveCursor(1, 1);
  console.writeText("top");
  console.moveCursor(80, 25);
  console.writeText("x");
  EXPECT_EQ(screenText(screen(), 1, 1, 3), "   ");
  EXPECT_EQ(screen().at(80, 24).ch, 'x');
}

TEST_F(ConsoleScreen, ReversedAreaKeepsThePreviousArea) {
  console.selectArea(5, 5, 10, 10, kBlack, kLightGrey);
  // The left edge 20 lies beyond the right edge 10, so the bounds are refused, yet the new colours
  // still take effect. The z therefore lands in the old area's corner in white on blue.
  console.selectArea(20, 5, 10, 10, kBlue, kWhite);
  console.writeText("z");
  EXPECT_EQ(screen().at(5, 5).ch, 'z');
  EXPECT_EQ(screen().at(5, 5).attr, makeAttr(kBlue, kWhite));
}

TEST_F(ConsoleScreen, ShowCursorOnlySwitchesVisibility) {
  console.showCursor(false);
  EXPECT_FALSE(screen().cursorVisible);
  console.showCursor(true);
  EXPECT_TRUE(screen().cursorVisible);
}

// Writing changes only the screen model. The terminal gets it when the console waits, for a key or
// in a pause, even one of zero length.
TEST_F(ConsoleScreen, OutputIsPresentedOnlyWhenWaiting) {
  console.writeText("hello");
  EXPECT_EQ(terminal.presents, 0);
  terminal.pushKeys("a");
  console.readKey();
  EXPECT_EQ(terminal.presents, 1);
  EXPECT_EQ(screenText(terminal.presented, 1, 1, 5), "hello");
  console.pause(0);
  EXPECT_EQ(terminal.presents, 2);
}

// No key read or pause comes before finish here, so the text can reach the terminal only through
// finish itself.
TEST_F(ConsoleScreen, FinishHandsTheLastScreenToTheTerminal) {
  console.writeText("The end.");
  console.finish();
  EXPECT_TRUE(terminal.finished);
  EXPECT_EQ(screenText(terminal.presented, 1, 1, 8), "The end.");
}

// What the terminal prints when the program ends: the non-blank lines only,
// without trailing blanks, the blank filler shown as a space.
TEST_F(ConsoleScreen, LastScreenTextKeepsTheNonBlankLines) {
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  console.clearArea();
  console.moveCursor(10, 12);
  console.writeText("The file SHOPDATA.EVC is missing. Program stopped.");
  console.moveCursor(2, 20);
  // Code 0xFF is the blank filler and 0xCD the double horizontal line. The fillers between the
  // letter and the line become two spaces, while the two at the end are dropped as trailing
  // blanks.
  console.writeText("a\xFF\xFF\xCD\xFF\xFF");
  EXPECT_EQ(lastScreenText(screen()),
            "         The file SHOPDATA.EVC is missing. Program stopped.\n"
            " a  ═\n");
}

}  // namespace
}  // namespace zemlo
