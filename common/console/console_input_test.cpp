// Key input, break checking, line entry and pauses of the console.
#include <gtest/gtest.h>

#include "console.h"
#include "screen_text.h"
#include "scripted_terminal.h"

namespace zemlo {
namespace {

struct ConsoleInput : ::testing::Test {
  ScriptedTerminal terminal;
  ScriptedSound sound;
  ScriptedClock clock;
  Console console{terminal, sound, clock};
  std::string typed(std::string_view keys) {
    terminal.pushKeys(keys);
    return console.readLine();
  }
};

TEST_F(ConsoleInput, ExtendedKeysArriveAsZeroThenScanCode) {
  terminal.pushExtended(72);
  EXPECT_EQ(console.readKey(), 0);
  EXPECT_EQ(console.readKey(), 72);
  EXPECT_THROW(console.readKey(), ScriptExhausted);
}

TEST_F(ConsoleInput, BreakEndsTheProgramOnlyWithBreakChecking) {
  terminal.pushBreak();
  EXPECT_THROW(console.readKey(), ProgramBreak);

  console.setBreakChecking(false);
  terminal.pushKey(kBreakKey);
  terminal.pushKeys("a");
  EXPECT_EQ(console.readKey(), 'a');
  terminal.pushKey(3);  // a literal code 3 (typed with Ctrl+V) is a key
  EXPECT_EQ(console.readKey(), 3);
}

TEST_F(ConsoleInput, KeyWaitingIgnoresABreakWhenCheckingIsOff) {
  console.setBreakChecking(false);
  terminal.pushKey(kBreakKey);
  EXPECT_FALSE(console.keyWaiting());
  terminal.pushKeys("q");
  EXPECT_TRUE(console.keyWaiting());
  EXPECT_TRUE(console.keyWaiting());  // does not take it
  EXPECT_EQ(console.readKey(), 'q');

  console.setBreakChecking(true);
  terminal.pushKey(kBreakKey);
  EXPECT_THROW(console.keyWaiting(), ProgramBreak);
}

// Keys pushed together are waiting together; a later push comes after a
// pause in the typing, which waitForKey waits through with the clock
// running on, without sleeping in a pause.
TEST_F(ConsoleInput, WaitForKeyEndsAtAKeyOrWhenTheTimeIsUp) {
  terminal.clock = &clock;
  terminal.pushKeys("ab");
  terminal.pushKeys("c");
  EXPECT_TRUE(console.waitForKey(500));
  EXPECT_EQ(console.readKey(), 'a');
  EXPECT_TRUE(console.keyWaiting());
  EXPECT_EQ(console.readKey(), 'b');
  EXPECT_FALSE(console.waitForKey(500)) << "the pause before c";
  EXPECT_TRUE(console.waitForKey(500));
  EXPECT_EQ(console.readKey(), 'c');
  EXPECT_FALSE(console.waitForKey(1500));
  EXPECT_EQ(clock.current.second, 2) << "waited 0.5 s and 1.5 s";
  EXPECT_TRUE(clock.sleeps.empty());

  console.setBreakChecking(false);
  terminal.pushBreak();
  EXPECT_FALSE(console.waitForKey(100)) << "a dropped break is no key";
}

TEST_F(ConsoleInput, PollingAnEmptyScriptStopsInsteadOfHanging) {
  EXPECT_THROW(
      {
        while (!console.keyWaiting()) {
        }
      },
      ScriptExhausted);
}

TEST_F(ConsoleInput, ReadLineEditingKeys) {
  struct Case {
    std::string keys;
    std::string line;
  } cases[] = {
      {"abc\r", "abc"},
      {"ab\x08" "c\r", "ac"},           // Backspace
      {"ab\x13\x13\x13x\r", "x"},       // Ctrl-S, more often than there is text
      {"abc\x1b" "de\r", "de"},         // Escape
      {"abc\x01z\r", "z"},              // Ctrl-A
      {"a\tb\x02\x0a\r", "ab"},         // other control keys are ignored
      {std::string("1") + '\0' + "H2\r", "12"},  // an extended key is no text
      {"\xff\x80~\r", "\xff\x80~"},     // every code from 32 up is text
  };
  for (const Case& c : cases) EXPECT_EQ(typed(c.keys), c.line) << c.keys;
}

TEST_F(ConsoleInput, ReadLineRecallsThePreviousEntry) {
  typed("HELLO\r");
  EXPECT_EQ(typed("\x04\x04\r"), "HE");   // Ctrl-D: the next character
  EXPECT_EQ(typed("X\x06\r"), "XE");      // Ctrl-F: the rest from here
  EXPECT_EQ(typed("\x04\x04\x04\r"), "XE");
  EXPECT_EQ(typed("\x06\x06\r"), "XE");
}

TEST_F(ConsoleInput, ReadLineShowsTextAndBlanksRemovedCharacters) {
  console.selectArea(1, 1, 80, 25, kLightGrey, kBlack);
  console.moveCursor(10, 5);
  EXPECT_EQ(typed("12345\x08\x08\r"), "123");
  EXPECT_EQ(screenText(console.screen(), 10, 5, 6), "123   ");
  EXPECT_EQ(console.cursorColumn(), 1);  // Enter: start of the next line
  EXPECT_EQ(console.cursorLine(), 6);
}

TEST_F(ConsoleInput, ReadLineStopsAt126Characters) {
  const std::string line = typed(std::string(130, 'x') + "\r");
  EXPECT_EQ(line.size(), 126u);
  EXPECT_EQ(screenText(console.screen(), 46, 2, 2), "x ");
}

TEST_F(ConsoleInput, BackspaceAfterAWrapBlanksTheLineAbove) {
  console.selectArea(1, 1, 5, 3, kBlack, kLightGrey);
  EXPECT_EQ(typed("abcde\x08\x08" "X\r"), "abcX");
  EXPECT_EQ(screenText(console.screen(), 1, 1, 5), "abcX ");
}

TEST_F(ConsoleInput, PausesAreScaledAndZeroReturnsAtOnce) {
  struct Case {
    int percent, ms, slept;
  } cases[] = {{100, 660, 660}, {50, 660, 330}, {0, 660, 0}, {100, 0, 0}, {100, -5, 0}};
  for (const Case& c : cases) {
    clock.sleptMs = 0;
    console.setPausePercent(c.percent);
    console.pause(c.ms);
    EXPECT_EQ(clock.sleptMs, c.slept) << c.percent << "% of " << c.ms;
  }
}

TEST(ScriptedClock, SleepingCarriesIntoTheCalendar) {
  ScriptedClock clock;
  clock.current = {1999, 12, 31, 23, 59, 59, 50};
  clock.sleepMs(600);
  const DateTime& now = clock.current;
  EXPECT_EQ(now.year, 2000);
  EXPECT_EQ(now.month, 1);
  EXPECT_EQ(now.day, 1);
  EXPECT_EQ(now.hour, 0);
  EXPECT_EQ(now.second, 0);
  EXPECT_EQ(now.hundredths, 10);
}

}  // namespace
}  // namespace zemlo
