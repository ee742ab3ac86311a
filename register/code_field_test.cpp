#include "code_field.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>

#include "common/console/console_routines.h"
#include "register_test_support.h"
#include "sale_screen.h"

namespace zemlo {
namespace {

class CodeFieldTest : public ::testing::Test, public RegisterFixture {
 protected:
  std::string typeCode(const std::string& keys) {
    scripted.terminal.pushKeys(keys);
    scripted.console.selectArea(30, 5, 36, 5, kCyan, kBlack);
    return readCodeField(state);
  }
};

TEST_F(CodeFieldTest, AlwaysSixUpperCaseCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"dayend", "DAYEND"},  // six keys end the entry without Enter
      {"new\r", "NEW   "},
      {"\r", "      "},
      {"petty\r", "PETTY "},
      {"ab\bc\r", "AC    "},  // Backspace steps back, C takes position 2
  };
  for (const auto& [keys, code] : cases) {
    EXPECT_EQ(typeCode(keys), code) << keys;
    EXPECT_FALSE(state.entry.entryCancelled) << keys;
    EXPECT_EQ(state.sale.typedCode, code);
  }
  EXPECT_TRUE(scripted.sound.tones.empty());
}

TEST_F(CodeFieldTest, SixthKeyLeavesTheNextKeyWaiting) {
  EXPECT_EQ(typeCode("drawerX"), "DRAWER");
  EXPECT_EQ(scripted.terminal.keys.size(), 1u);
}

TEST_F(CodeFieldTest, EscapeCancelsKeepsItAndSoundsLow) {
  EXPECT_EQ(typeCode("ab\x1b"), "AB\x1b   ");
  EXPECT_TRUE(state.entry.entryCancelled);
  EXPECT_EQ(scripted.sound.tones, (std::vector<int>{293, 0}));
}

class SalespersonKeyTest : public CodeFieldTest {
 protected:
  void SetUp() override {
    state.settings.salespersonCode = {'A', 'B', '\xFF', '\xFF', '\xFF'};
  }
};

TEST_F(SalespersonKeyTest, LowerCaseKeyMatchesAndIsShownInTheField) {
  scripted.terminal.pushKeys("xb");
  EXPECT_EQ(waitSalespersonKey(state), 'B');
  EXPECT_EQ(state.sale.salesperson, 'B');
  EXPECT_EQ(text(35, 3, 1), "B");
  EXPECT_EQ(scripted.console.screen().at(35, 3).background(), kLightGrey);
  EXPECT_EQ(scripted.sound.tones, (std::vector<int>{293, 0, 893, 0}));
}

// Keys typed together are all taken and the last one decides; a quick
// typist's next keys must not pick the salesperson before them.
TEST_F(SalespersonKeyTest, TheLastOfTheKeysTypedTogetherDecides) {
  constexpr int kLow = 293, kHigh = 893;
  struct Case {
    const char* keys;
    int salesperson;  // 0: nobody yet, the prompt waits on
    std::vector<int> tones;
  };
  const Case cases[] = {
      {"ab", 'B', {kHigh, 0, kHigh, 0}},
      {"az", 0, {kHigh, 0, kLow, 0}},
      {"za", 'A', {kLow, 0, kHigh, 0}},
      {"aBx", 0, {kHigh, 0, kHigh, 0, kLow, 0}},
  };
  for (const Case& c : cases) {
    scripted.sound.tones.clear();
    scripted.terminal.keys.clear();
    scripted.terminal.pushKeys(c.keys);
    if (c.salesperson == 0) {
      scripted.terminal.idlePollLimit = 3;
      EXPECT_THROW(waitSalespersonKey(state), ScriptExhausted) << c.keys;
    } else {
      EXPECT_EQ(waitSalespersonKey(state), c.salesperson) << c.keys;
    }
    EXPECT_EQ(scripted.sound.tones, c.tones) << c.keys;
    EXPECT_TRUE(scripted.terminal.keys.empty()) << c.keys;
  }
}

TEST_F(SalespersonKeyTest, KeysTypedAfterAPauseStayForTheCodePrompt) {
  scripted.terminal.pushKeys("?a");
  scripted.terminal.pushKeys("drawer");
  EXPECT_EQ(waitSalespersonKey(state), 'A');
  EXPECT_EQ(scripted.console.readKey(), 'd');
}

// A wrong key, then the right one after a pause: the prompt waited for it.
TEST_F(SalespersonKeyTest, APausedPromptWaitsForTheNextKey) {
  scripted.terminal.pushKeys("z");
  scripted.terminal.pushKeys("b");
  EXPECT_EQ(waitSalespersonKey(state), 'B');
}

// The blank filler of the unused slots (typed as a non-breaking space) is
// refused like any other key that names no salesperson.
TEST_F(SalespersonKeyTest, TheFillerOfAnUnusedSlotIsRefused) {
  scripted.terminal.pushKey(255);
  scripted.terminal.pushKeys("a");
  EXPECT_EQ(waitSalespersonKey(state), 'A');
  EXPECT_EQ(scripted.sound.tones, (std::vector<int>{293, 0, 893, 0}));
}

// F7 is 0 and 65 ("A"), F8 0 and 66 ("B"): a function key must not
// identify a salesperson.
TEST_F(SalespersonKeyTest, ExtendedKeysAreRefusedAsAWhole) {
  scripted.terminal.pushExtended(65);
  scripted.terminal.pushExtended(66);
  scripted.terminal.pushKeys("b");
  EXPECT_EQ(waitSalespersonKey(state), 'B');
  EXPECT_EQ(scripted.sound.tones, (std::vector<int>{293, 0, 293, 0, 893, 0}));
  EXPECT_TRUE(scripted.terminal.keys.empty());
}

// Only a letter A-Z in SHOPDATA.EVC is a salesperson code: a sale under any
// other would count for nobody in the results, or read as an expense,
// return, total or start record. Such a slot's key is refused with the low
// tone, and settings with no letter have no usable salesperson.
TEST_F(SalespersonKeyTest, OnlyLetterCodesInTheSettingsAreUsable) {
  constexpr int kLow = 293, kHigh = 893;
  struct Case {
    std::array<char, 5> codes;
    const char* keys;  // typed at the prompt, the last one a usable code when there is one
    bool usable;
    std::vector<int> tones;
  };
  const Case cases[] = {
      {{'7', '$', '@', '#', '*'}, "7$@#*", false, {kLow, 0, kLow, 0, kLow, 0, kLow, 0, kLow, 0}},
      {{'a', 'z', '!', ' ', '\xFF'}, "az! ", false, {kLow, 0, kLow, 0, kLow, 0, kLow, 0}},
      {{'7', 'B', '$', '\xFF', '\xFF'}, "7$b", true, {kLow, 0, kLow, 0, kHigh, 0}},
      {{'\xFF', '\xFF', '\xFF', '\xFF', 'Z'}, "z", true, {kHigh, 0}},
      {{'A', 'B', 'C', 'D', 'E'}, "e", true, {kHigh, 0}},  // as setup writes them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    state.settings.salespersonCode = c.codes;
    scripted.sound.tones.clear();
    scripted.terminal.keys.clear();
    scripted.terminal.pushKeys(c.keys);
    EXPECT_EQ(hasUsableSalesperson(state.settings), c.usable);
    if (c.usable) {
      const char last = c.keys[std::strlen(c.keys) - 1];
      EXPECT_EQ(waitSalespersonKey(state), std::toupper(static_cast<unsigned char>(last)));
    } else {
      scripted.terminal.idlePollLimit = 3;
      EXPECT_THROW(waitSalespersonKey(state), ScriptExhausted);
    }
    EXPECT_EQ(scripted.sound.tones, c.tones);
  }
}

TEST_F(SalespersonKeyTest, NoValidKeyKeepsWaiting) {
  scripted.terminal.pushKeys("xyz");
  EXPECT_THROW(waitSalespersonKey(state), ScriptExhausted);
  EXPECT_EQ(scripted.sound.tones.size(), 6u);
}

// With no key the prompt sleeps until the next minute, then shows it.
TEST_F(SalespersonKeyTest, WaitsForAKeyOrTheNextMinuteWithoutPolling) {
  readDateText(scripted.console);
  scripted.clock.current = DateTime{2026, 3, 5, 9, 7, 30};
  state.lastClockMinute = 7;
  scripted.terminal.pushKeys("z");
  scripted.terminal.idlePollLimit = 2;  // one wait, then the next round's look
  EXPECT_THROW(waitSalespersonKey(state), ScriptExhausted);
  EXPECT_EQ(text(71, 1, 5), " 9:08");
  EXPECT_EQ(scripted.clock.current.minute, 8);
  EXPECT_EQ(scripted.clock.current.second, 0);
  EXPECT_TRUE(scripted.clock.sleeps.empty());
}

TEST_F(SalespersonKeyTest, HeaderClockRedrawnOnlyWhenTheMinuteChanges) {
  readDateText(scripted.console);
  scripted.clock.current = DateTime{2026, 3, 5, 9, 7, 0};
  state.lastClockMinute = 7;
  scripted.terminal.pushKeys("a");
  waitSalespersonKey(state);
  EXPECT_EQ(text(59, 1, 5), "     ");
  scripted.clock.current.minute = 8;
  scripted.terminal.pushKeys("a");
  waitSalespersonKey(state);
  EXPECT_EQ(text(71, 1, 5), " 9:08");
  EXPECT_EQ(state.lastClockMinute, 8);
}

}  // namespace
}  // namespace zemlo
