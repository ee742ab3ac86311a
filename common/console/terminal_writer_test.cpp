#include "terminal_writer.h"

#include <gtest/gtest.h>

namespace zemlo {
namespace {

// A screen with a field of black on light grey at columns 30-35 of line 5
// and the cursor at its first column, as the code prompt leaves it.
ScreenModel fieldScreen() {
  ScreenModel screen;
  for (int column = 30; column <= 35; ++column)
    screen.set(column, 5, Cell{' ', makeAttr(kLightGrey, kBlack)});
  screen.cursorColumn = 30;
  screen.cursorLine = 5;
  return screen;
}

// Types a character into the screen the way the console echoes it.
void type(ScreenModel& screen, char ch) {
  screen.set(screen.cursorColumn, screen.cursorLine,
             Cell{static_cast<uint8_t>(ch), makeAttr(kLightGrey, kBlack)});
  ++screen.cursorColumn;
}

// A writer for the codes that has drawn a blank screen already.
TerminalWriter writerPastABlankScreen(TerminalCodes codes = ansiTerminalCodes()) {
  TerminalWriter writer(std::move(codes));
  writer.frame(ScreenModel{});
  return writer;
}

TerminalCodes codesWith(bool TerminalCodes::*flag, bool value) {
  TerminalCodes codes = ansiTerminalCodes();
  codes.*flag = value;
  return codes;
}

TEST(TerminalWriter, ATypedCharacterCostsTheCharacterAlone) {
  TerminalWriter writer(ansiTerminalCodes());
  ScreenModel screen = fieldScreen();
  writer.frame(screen);
  type(screen, 'C');
  // The first character still needs the field's colours; the cursor stands there.
  EXPECT_EQ(writer.frame(screen), "\x1b[30m\x1b[47mC");
  for (char ch : std::string("ANDL")) {
    type(screen, ch);
    EXPECT_EQ(writer.frame(screen), std::string(1, ch));
  }
  EXPECT_EQ(writer.frame(screen), "") << "nothing changed, nothing sent";
}

TEST(TerminalWriter, SendsOnlyTheColourThatChangedAndMovesOnlyWhereNeeded) {
  TerminalWriter writer = writerPastABlankScreen();
  ScreenModel screen;
  screen.set(10, 3, Cell{'a', makeAttr(kBlue, kWhite)});   // white on blue
  screen.set(11, 3, Cell{'b', makeAttr(kBlue, kYellow)});  // yellow on blue
  screen.set(20, 3, Cell{'c', makeAttr(kRed, kYellow)});   // yellow on red
  EXPECT_EQ(writer.frame(screen),
            "\x1b[3;10H\x1b[97m\x1b[44ma" "\x1b[93mb" "\x1b[3;20H\x1b[41mc" "\x1b[1;1H");
}

TEST(TerminalWriter, AfterInvalidateTheWholeScreenIsDrawnAgain) {
  TerminalWriter writer(ansiTerminalCodes());
  ScreenModel screen = fieldScreen();
  screen.set(80, 25, Cell{'z', makeAttr(kBlue, kWhite)});
  writer.frame(screen);
  EXPECT_EQ(writer.frame(screen), "");
  writer.invalidate();
  const std::string redraw = writer.frame(screen);
  EXPECT_EQ(redraw.rfind("\x1b[1;1H\x1b[m", 0), 0u) << "starts from known attributes";
  EXPECT_EQ(std::count(redraw.begin(), redraw.end(), ' '), 80 * 25 - 1);
  EXPECT_NE(redraw.find('z'), std::string::npos);
  EXPECT_NE(redraw.find("\x1b[?25h"), std::string::npos) << "the cursor state is sent again";
}

TEST(TerminalWriter, EightColourTerminalsShowBrightColoursInBold) {
  TerminalWriter writer = writerPastABlankScreen(codesWith(&TerminalCodes::sixteenColours, false));
  ScreenModel screen;
  screen.set(1, 1, Cell{'y', makeAttr(kBlack, kYellow)});
  screen.set(2, 1, Cell{'g', makeAttr(kBlack, kLightGrey)});
  // Bold can only be left by resetting everything. The cursor stood at the
  // first cell already.
  EXPECT_EQ(writer.frame(screen), "\x1b[1m\x1b[33my" "\x1b[m\x1b[37m\x1b[40mg" "\x1b[1;1H");
}

TEST(TerminalWriter, TheBottomRightCellIsLeftAloneWhereWritingItScrolls) {
  TerminalWriter writer = writerPastABlankScreen(codesWith(&TerminalCodes::lastCellScrolls, true));
  ScreenModel screen;
  screen.set(80, 25, Cell{'x', makeAttr(kBlack, kLightGrey)});
  screen.set(79, 25, Cell{'w', makeAttr(kBlack, kLightGrey)});
  const std::string bytes = writer.frame(screen);
  EXPECT_NE(bytes.find('w'), std::string::npos);
  EXPECT_EQ(bytes.find('x'), std::string::npos);
}

TEST(TerminalWriter, CursorVisibilityIsSentWhenItChanges) {
  TerminalWriter writer(ansiTerminalCodes());
  ScreenModel screen;
  EXPECT_NE(writer.frame(screen).find("\x1b[?25h"), std::string::npos);
  screen.cursorVisible = false;
  EXPECT_EQ(writer.frame(screen), "\x1b[?25l");
  EXPECT_EQ(writer.frame(screen), "");
  EXPECT_EQ(writer.normalAttributes(), "\x1b[m\x1b[?25h");
  EXPECT_EQ(writer.frame(screen), "\x1b[?25l") << "sent afresh after the hand-over";
}

}  // namespace
}  // namespace zemlo
