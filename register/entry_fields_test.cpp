/*
 * Checks the register's entry fields in two ways. The pure checks and the money text are called
 * directly with tables of inputs, while the fields that read keys run against a scripted terminal,
 * screen and sound. A test of the second kind selects an area where the field needs one, queues
 * its keys, and calls the field. It then compares the return value, state.entry, the screen cells
 * and the recorded tones. The keys have to be queued before the call, because the field consumes
 * them inside it.
 */
#include "entry_fields.h"

#include <vector>

#include <gtest/gtest.h>

#include "register_test_support.h"
#include "sale_screen.h"

namespace zemlo {
namespace {

constexpr int kLowToneHz = 293;

// Each comparison adds 0 or 1. The tones pile up over a test, so a count covers every field call
// made so far.
int lowTones(const ScriptedSound& sound) {
  int count = 0;
  for (int tone : sound.tones) count += tone == kLowToneHz;
  return count;
}

// A refused text is expected to give value 0 beside its error.
struct WholeCase {
  const char* text;
  int64_t limit;
  int64_t value;
  int16_t error;
};

TEST(CheckWholeNumber, TakesSignedWholeNumbersUpToTheLimit) {
  // An error below 19 is a position: "12a" fails at its third character, and "-" ends early, so
  // its length 1 + 1 gives 2. Trailing blanks are refused, though leading ones are skipped.
  // "-40000" is not above 9999, but a 16-bit field ends at -32768, so it also gives 19.
  const WholeCase cases[] = {
      {"999", 999, 999, 0},      {"1000", 999, 0, 19},     {"-5", 999, -5, 0},
      {"  7", 999, 7, 0},        {"+12", 999, 12, 0},      {"12a", 999, 0, 3},
      {"12 ", 999, 0, 3},        {"-", 999, 0, 2},         {"a", 999, 0, 1},
      {"9999", 9999, 9999, 0},   {"10000", 9999, 0, 19},   {"-40000", 9999, 0, 19},
      {"1.5", 999, 0, 2},
  };
  for (const WholeCase& c : cases) {
    const WholeNumberCheck check = checkWholeNumber(c.text, c.limit);
    EXPECT_EQ(check.value, c.value) << c.text;
    EXPECT_EQ(check.error, c.error) << c.text;
  }
}

struct AmountCase {
  const char* text;
  int64_t cents;
  int16_t error;
  bool tooLarge;
};

TEST(CheckAmount, TakesDecimalNumbersUpToTheLimit) {
  // Error 1 has two meanings, a bad first character ("abc", or "" as length 0 + 1) and an amount
  // over the limit, so tooLarge is compared as well. "1e" lacks its exponent digits and fails at 2
  // + 1 = 3. The size limit holds for negative amounts too, as "-1E30" shows.
  const AmountCase cases[] = {
      {"9999999.99", 999999999, 0, false}, {"10000000", 0, 1, true},
      {"12.5", 1250, 0, false},            {" -3.5", -350, 0, false},
      {".25", 25, 0, false},               {"1.5E2", 15000, 0, false},
      {"1e", 0, 3, false},                 {"12.5x", 0, 5, false},
      {"abc", 0, 1, false},                {"", 0, 1, false},
      {"1E30", 0, 1, true},                {"-1E30", 0, 1, true},
  };
  for (const AmountCase& c : cases) {
    const AmountCheck check = checkAmount(c.text);
    EXPECT_EQ(check.value, Amount::fromCents(c.cents)) << c.text;
    EXPECT_EQ(check.error, c.error) << c.text;
    EXPECT_EQ(check.tooLarge, c.tooLarge) << c.text;
  }
}

TEST(FormatAmountText, SignBlankAndTwoDecimalsInAtLeastFour) {
  // Two blanks follow the dollar sign: one belongs to the stored sign "$ ", the other is the
  // separator. "-1.50" is five characters, so it widens the field instead of being cut.
  const std::pair<int64_t, const char*> cases[] = {
      {500, "$  5.00"}, {50, "$  0.50"}, {-150, "$  -1.50"}, {123456, "$  1234.56"}};
  for (const auto& [cents, text] : cases)
    EXPECT_EQ(formatAmountText("$ ", Amount::fromCents(cents)), text);
  // 4.995 has to round up to 5.00; cutting off the third decimal would show 4.99.
  EXPECT_EQ(formatAmountText("$ ", Amount::fromMicros(4'995'000)), "$  5.00");
}

class EntryFieldTest : public ::testing::Test, public RegisterFixture {
 protected:
  void SetUp() override {
    // Three different rates, so that a confirmation key picking the wrong discount shows in
    // discountRate.
    state.settings.lowDiscount = Amount::fromInteger(5);
    state.settings.mediumDiscount = Amount::fromInteger(10);
    state.settings.highDiscount = Amount::fromInteger(15);
  }
  // A field area on line 7 from column 9, black on light grey.
  void selectField(int width) { scripted.console.selectArea(9, 7, 8 + width, 7, kLightGrey, kBlack); }
  ScriptedTerminal& keys() { return scripted.terminal; }
};

TEST_F(EntryFieldTest, QuantityOverTheLimitIsAskedAgain) {
  // 1000 is over 999 and costs the one low tone; the same call then reads 999. No area is selected
  // beforehand, since this field draws its own, which the red cell checks.
  keys().pushKeys("1000\r999\r");
  EXPECT_EQ(readQuantityField(state), 999);
  EXPECT_FALSE(state.entry.entryCancelled);
  EXPECT_EQ(lowTones(scripted.sound), 1);
  EXPECT_EQ(scripted.console.screen().at(33, 11).background(), kRed);
}

TEST_F(EntryFieldTest, QuantityEmptyLineCancelsAndKeepsTheNumber) {
  state.entry.typedNumber = 7;
  // "12x" is refused with a tone and asked again within the call. The second Enter is an empty
  // line, which cancels without another tone and returns 0.
  keys().pushKeys("12x\r\r");
  EXPECT_EQ(readQuantityField(state), 0);
  EXPECT_TRUE(state.entry.entryCancelled);
  EXPECT_EQ(lowTones(scripted.sound), 1);
}

TEST_F(EntryFieldTest, CountFieldRefusesAndReports) {
  selectField(5);
  // Unlike the quantity field, this one returns after a refusal, so the second entry needs its own
  // call. That call must also reset entryError to 0. Negative counts are accepted.
  keys().pushKeys("10000\r");
  readCountField(state);
  EXPECT_EQ(state.entry.entryError, 19);
  EXPECT_EQ(lowTones(scripted.sound), 1);
  keys().pushKeys("-25\r");
  EXPECT_EQ(readCountField(state), -25);
  EXPECT_EQ(state.entry.entryError, 0);
}

TEST_F(EntryFieldTest, MoneyOverTheLimitSaysNoToLong) {
  // 30 columns, wide enough for the message that follows the typed amount.
  scripted.console.selectArea(9, 7, 38, 7, kLightGrey, kBlack);
  keys().pushKeys("10000000\r");
  readMoneyField(state);
  EXPECT_EQ(state.entry.entryError, 1);
  EXPECT_NE(scripted.console.screen().lineText(7).find("No to long"), std::string::npos);
  EXPECT_EQ(lowTones(scripted.sound), 1);
  // The limit itself is accepted, and its text is exactly the 10 characters a line field keeps.
  keys().pushKeys("9999999.99\r");
  EXPECT_EQ(readMoneyField(state), Amount::fromCents(999999999));
  EXPECT_EQ(state.entry.entryError, 0);
}

// An empty money line both cancels and counts as an error with a tone, whereas an empty quantity
// line cancels silently.
TEST_F(EntryFieldTest, MoneyEmptyLineCancelsAndIsRefused) {
  selectField(11);
  keys().pushKeys("\r");
  readMoneyField(state);
  EXPECT_TRUE(state.entry.entryCancelled);
  EXPECT_NE(state.entry.entryError, 0);
  EXPECT_EQ(lowTones(scripted.sound), 1);
}

TEST_F(EntryFieldTest, DescriptionCapitalisesOnlyTheFirstKey) {
  selectField(27);
  keys().pushKeys("bread loaf\r");
  // The ten typed characters are followed by 16 blanks, including the position where Enter was
  // pressed, to make 26.
  EXPECT_EQ(readDescriptionField(state), "Bread loaf" + std::string(16, ' '));
  EXPECT_FALSE(state.entry.entryCancelled);
}

TEST_F(EntryFieldTest, DescriptionEndsAtTheTwentySixthKey) {
  selectField(27);
  keys().pushKeys("abcdefghijklmnopqrstuvwxyzQ");
  EXPECT_EQ(readDescriptionField(state), "Abcdefghijklmnopqrstuvwxyz");
  // The 26th position is column 9 + 25 = 34.
  EXPECT_EQ(text(34, 7, 1), "z");
  EXPECT_EQ(keys().keys.size(), 1u);  // the Q is left
}

TEST_F(EntryFieldTest, DescriptionEscapeCancelsWithoutTone) {
  selectField(27);
  keys().pushKeys("ab\x1b");
  // Escape keeps the third position, so 2 letters, the Escape and 23 blanks make up the 26.
  EXPECT_EQ(readDescriptionField(state), "Ab\x1b" + std::string(23, ' '));
  EXPECT_TRUE(state.entry.entryCancelled);
  EXPECT_TRUE(scripted.sound.tones.empty());
}

// readConfirmKey takes Y, E, N, L, M and H in either case and Escape, and
// refuses every other key with the low tone; a cursor key is refused as a
// whole, as Up (0, 72 "H") and Right (0, 77 "M") must not grant a
// discount. Only L, M and H choose a discount; Escape cancels and writes
// nothing.
struct ConfirmKeyCase {
  const char* name;
  std::vector<int> keys;  // 0 and a scan code: an extended key
  char returned;
  int64_t discountPercent;
  bool cancelled;
  const char* shown;  // the field's one column afterwards
  int lowTones;
};

class ConfirmKeyTest : public EntryFieldTest, public ::testing::WithParamInterface<ConfirmKeyCase> {};

TEST_P(ConfirmKeyTest, ReturnsShowsAndSetsTheDiscount) {
  const ConfirmKeyCase& c = GetParam();
  selectField(2);
  // An extended key is queued as two entries, 0 and then its scan code.
  for (int key : c.keys) keys().pushKey(key);
  EXPECT_EQ(readConfirmKey(state), c.returned);
  EXPECT_EQ(state.entry.entryCancelled, c.cancelled);
  // A discountPercent of 0 in the table means that no discount was chosen, so the flag and the
  // rate are both derived from that one number.
  EXPECT_EQ(state.entry.discountChosen, c.discountPercent > 0);
  EXPECT_EQ(state.entry.discountRate, Amount::fromInteger(c.discountPercent));
  EXPECT_EQ(text(9, 7, 1), c.shown);
  EXPECT_EQ(lowTones(scripted.sound), c.lowTones);
}

// Each refused x costs one tone. The two cursor keys cost two tones together, one per key and not
// one per code, before the n is accepted.
INSTANTIATE_TEST_SUITE_P(
    Keys, ConfirmKeyTest,
    ::testing::Values(ConfirmKeyCase{"LowAfterARefusedKey", {'x', 'l'}, 'L', 5, false, "L", 1},
                      ConfirmKeyCase{"MediumAfterARefusedKey", {'x', 'm'}, 'M', 10, false, "M", 1},
                      ConfirmKeyCase{"HighAfterARefusedKey", {'x', 'h'}, 'H', 15, false, "H", 1},
                      ConfirmKeyCase{"Yes", {'y'}, 'Y', 0, false, "Y", 0},
                      ConfirmKeyCase{"EscapeCancels", {27}, '\x1b', 0, true, " ", 0},
                      ConfirmKeyCase{"CursorKeysAsAWhole", {0, 72, 0, 77, 'n'}, 'N', 0, false, "N", 2}),
    [](const ::testing::TestParamInfo<ConfirmKeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zemlo
