/*
 * Drives the day end against a scripted terminal, printer and program launcher, and compares the
 * screen text, the printout and the programs started. Where the script runs out of keys the code
 * under test throws ScriptExhausted; several tests use this to stop at a prompt and look at the
 * screen while it still stands.
 */
#include "day_end.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "register_test_support.h"

namespace zemlo {
namespace {

class DayEndTest : public ::testing::Test, public RegisterFixture {
 protected:
  // Goes through the settings file, so the tax switch follows from the rate as read. It also marks
  // the printer ready; a test that wants it otherwise must say so afterwards.
  void useSettings(const std::string& taxRate, int pushOutLines) {
    writeFile("SHOPDATA.EVC", shopSettingsFile("SERIAL0", pushOutLines, taxRate));
    readSettingsIntoState();
    state.printerIsReady = true;
  }
  std::string screenLine(int line) { return text(25, line, 27); }
};

// Two sales of 12.34 and 12.37 rounded to 12.30 and 12.35, paid in cash.
TEST_F(DayEndTest, TotalGainsBackTheRoundingWithoutTax) {
  useSettings("0.00", 0);
  state.takings.total = Amount::fromCents(2465);
  state.takings.rounding = Amount::fromCents(-6);
  state.takings.cash = Amount::fromCents(2465);
  // Answers the key prompt that ends the takings screen.
  scripted.terminal.pushKeys(" ");
  showDayTakings(state);
  // The screen was cleared by the key prompt; the printout tells it all.
  EXPECT_EQ(scripted.printer.output,
            std::string("\x1bw\0\r\n", 5) +
                "    TOTAL     $       24.71\r\n"
                "   ROUNDING   $       -0.06\r\n"
                "   CASH       $       24.65\r\n"
                "   CHEQUE     $        0.00\r\n"
                "   CREDIT     $        0.00\r\n"
                "   PETTYCASH  $        0.00\r\n"
                " CASH IN TILL $       24.65\r\n");
}

TEST_F(DayEndTest, ScreenLinesMoveUpForEachSwitchedOffLine) {
  struct Case {
    const char* taxRate;
    int cashInTillLine;
  };
  for (const Case& c : {Case{"15.00", 21}, Case{"0.00", 19}}) {
    useSettings(c.taxRate, 0);
    // The previous pass changed the takings, so each case starts from fresh ones.
    state.takings = DayTakings();
    state.takings.cash = Amount::fromCents(10000);
    state.takings.pettyCash = Amount::fromCents(-500);
    EXPECT_THROW(showDayTakings(state), ScriptExhausted);  // at the key prompt
    EXPECT_EQ(text(4, 4, 24), "      TODAYS TAKINGS ARE");
    EXPECT_EQ(screenLine(7), "TOTAL         $        0.00");
    EXPECT_EQ(screenLine(c.cashInTillLine - 2), "PETTYCASH     $       -5.00");
    EXPECT_EQ(screenLine(c.cashInTillLine), "CASH IN TILL  $       95.00");
  }
  EXPECT_EQ(screenLine(9), "ROUNDING      $        0.00");
}

TEST_F(DayEndTest, PushOutLinesFollowThePrintout) {
  useSettings("15.00", 3);
  scripted.terminal.pushKeys(" ");
  showDayTakings(state);
  const std::string& out = scripted.printer.output;
  EXPECT_NE(out.find("   TAX (incl) $        0.00\r\n"), std::string::npos);
  // The first line end closes the row itself; the other three are the push-out lines.
  const std::string tail = " CASH IN TILL $        0.00\r\n\r\n\r\n\r\n";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

TEST_F(DayEndTest, PrinterNotReadyShowsButDoesNotPrint) {
  // Push-out lines are set here too, so the empty output shows that they are held back along with
  // the rows.
  useSettings("0.00", 3);
  state.printerIsReady = false;
  scripted.terminal.pushKeys(" ");
  showDayTakings(state);
  EXPECT_EQ(scripted.printer.output, "");
}

TEST_F(DayEndTest, KeyPressedAtTheFinishScreenAnswersTheQuestion) {
  writeFile("PRICELST.$$$", "x\r\n");
  // One key serves both calls: had the finish box read it, the question would find no key and
  // throw.
  scripted.terminal.pushKeys("y");
  showFinishBoxWithClock(state);
  EXPECT_EQ(closeDay(state), 0);
  EXPECT_FALSE(exists("PRICELST.$$$"));
  EXPECT_EQ(scripted.launcher.calls, (std::vector<ScriptedLauncher::Call>{
                                         {"ZEMSTART.EXE", "END"}, {"ZEMLO36F.EXE", ""}}));
}

TEST_F(DayEndTest, WithADatabaseNamedTheClosedDayIsLoadedAfterFinalize) {
  ::setenv("ZEMLO_DATABASE", "sqlite:books.db", 1);
  scripted.terminal.pushKeys("y");
  const int code = closeDay(state);
  ::unsetenv("ZEMLO_DATABASE");
  // The variable is already removed here, as other tests expect just the two finalize programs to
  // start.
  EXPECT_EQ(code, 0);
  EXPECT_EQ(scripted.launcher.calls, (std::vector<ScriptedLauncher::Call>{
                                         {"ZEMSTART.EXE", "END"}, {"ZEMLO36F.EXE", ""}, {"zemlo-ledger", "load"}}));
}

TEST_F(DayEndTest, QuestionWaitsForYOrNIgnoringOtherKeys) {
  // Neither key is an answer, so the question reads on until the script is empty.
  scripted.terminal.pushKeys("x\r");
  EXPECT_THROW(closeDay(state), ScriptExhausted);
  EXPECT_EQ(text(24, 10, 31), "Do you want to FINALIZE and run");
  EXPECT_EQ(text(33, 12, 13), "ZEMLO36F. Y/N");
  // Refused keys make no sound here, unlike at the salesperson prompt.
  EXPECT_TRUE(scripted.sound.tones.empty());
  scripted.terminal.pushKeys("n");
  EXPECT_EQ(closeDay(state), 0);
  EXPECT_TRUE(scripted.launcher.calls.empty());
}

}  // namespace
}  // namespace zemlo
