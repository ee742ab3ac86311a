/*
 * Compares whole files and screen text with expected bytes, starting from a state whose tallies
 * already hold one summarised sample day. updateSalespersonFile adds the old file into
 * state.tallies and writes the sums back, so an expected figure is the old file's plus the day's.
 * The tallies keep what was added even when the update throws, so a test that needs a fresh day
 * calls summariseDay again first. The failure tests check both the line the error names and that
 * the old file is unchanged.
 */
#include "salesperson_results.h"

#include <gtest/gtest.h>

#include "common/datafiles/journal.h"
#include "common/base/runtime_error.h"
#include "daily_results.h"
#include "finalize_test_support.h"

namespace zemlo {
namespace {

class SalespersonResultsTest : public ::testing::Test, public FinalizeFixture {
 protected:
  SalespersonResultsTest() {
    loadShop();
    writeSampleJournal();
    summariseDay(state);
  }
};

// After the code come three fields of 12 columns. The sample shop uses two of its five slots; the
// others have the byte FF as their code and still get a line each.
const char* const kSampleFile =
    "*        3. 2.95\r\n"
    "A   Anne                3        4.14\r\n"
    "B   Ben                 3        2.97\r\n"
    "\xFF   \xFF                   0        0.00\r\n"
    "\xFF   \xFF                   0        0.00\r\n"
    "\xFF   \xFF                   0        0.00\r\n";

TEST_F(SalespersonResultsTest, FirstRunWritesTheDaysTallies) {
  updateSalespersonFile(state);
  EXPECT_EQ(readFile(kSalespersonFile), kSampleFile);
}

TEST_F(SalespersonResultsTest, LaterRunsAddTheOldTotalsEveryUnusedSlotReadingItsOwnLine) {
  writeFile(kSalespersonFile,
            "*        2. 2.95\r\n"
            "A   Anne               10      100.50\r\n"
            "B   Ben                 1        0.50\r\n"
            "\xFF   \xFF                   4        1.00\r\n"
            "\xFF   \xFF                   5        2.00\r\n"
            "\xFF   \xFF                   6        3.00\r\n");
  // A becomes 10 + 3 = 13 and 100.50 + 4.14 = 104.64. The three FF lines hold different figures,
  // so one read into the wrong slot would show.
  updateSalespersonFile(state);
  EXPECT_EQ(readFile(kSalespersonFile),
            "*        3. 2.95\r\n"
            "A   Anne               13      104.64\r\n"
            "B   Ben                 4        3.47\r\n"
            "\xFF   \xFF                   4        1.00\r\n"
            "\xFF   \xFF                   5        2.00\r\n"
            "\xFF   \xFF                   6        3.00\r\n");
}

// Setup asks for X on the slots not in use, so a shop with two
// salespeople may have the slots A, X, B, X, X. Each slot must read back its
// own line: read by code, B's line went into the second X slot at every
// run and B's totals were lost (2 / 1.98 after three days, not 6 / 5.94).
TEST_F(SalespersonResultsTest, SlotsSharingACodeApartEachKeepTheirOwnTotals) {
  writeFile(kShopSettingsFile,
            "AAnne     \r\nX\xFF        \r\nBBen      \r\nX\xFF        \r\nX\xFF        \r\n"
            "SERIAL0\r\n$  R 40 3 10 15.00 5.00 10.00 15.00\r\n");
  state.settings = *readShopSettings(SettingsExtent::kFinalize);
  std::filesystem::remove(kSalespersonFile);
  const auto milk = [](char kind, int quantity) {
    return JournalItem{kind, "MILK1 ", quantity, Amount::fromCents(60), Amount::fromCents(99),
                       Amount::fromCents(99), Amount::fromCents(99 * quantity), 9, 0};
  };
  for (int day = 1; day <= 3; ++day) {
    // Each day needs a journal of its own items alone: 1 for A and 2 for B at 0.99, which over
    // three days give 2.97 and 5.94.
    std::filesystem::remove(kJournalFile);
    Journal journal;
    openJournal(journal);
    appendJournalItem(journal, milk('A', 1));
    appendJournalItem(journal, milk('B', 2));
    closeJournal(journal);
    summariseDay(state);
    updateSalespersonFile(state);
  }
  const std::string unused = "X   \xFF                   0        0.00\r\n";
  EXPECT_EQ(readFile(kSalespersonFile), "*        3. 2.95\r\n"
                                        "A   Anne                3        2.97\r\n" + unused +
                                            "B   Ben                 6        5.94\r\n" + unused + unused);
}

// Every figure that fits its 12 columns comes back as it was written: a
// 12-digit count fills its field to the column after the name, and an
// amount of 12 characters meets the count without a blank between them.
TEST_F(SalespersonResultsTest, FiguresFillingTheirFieldsReadBackWhole) {
  // The first two counts are 12 characters wide but have blanks after them, so they read as
  // ordinary numbers. 99999999.99 has 11 characters and leaves one blank. The last three amounts
  // have 12 and touch the count: 1 and 999999999.99 stand as 1999999999.99, which must be parted
  // at the field border.
  const struct {
    int64_t items;
    Amount amount;
  } cases[] = {
      {999999999999, Amount::fromCents(414)},
      {-99999999999, Amount::fromCents(-414)},
      {1, Amount::fromCents(9999999999)},
      {1, Amount::fromCents(99999999999)},
      {-5, Amount::fromCents(-9999999999)},
      {123456789012, Amount::fromCents(99999999999)},
  };
  for (const auto& c : cases) {
    SalespersonTallies written = state.tallies;
    written[0].items = c.items;
    written[0].amount = c.amount;
    SalespersonTallies read = state.tallies;
    // The codes stay because lines find their slots by code; the figures start at zero so that
    // what is compared came from the file.
    for (SalespersonTally& tally : read) tally = {tally.code, tally.name, 0, Amount()};
    addSalespersonTotals(read, formatSalespersonFile(written, state.date));
    EXPECT_EQ(read[0].items, c.items) << c.items;
    EXPECT_EQ(read[0].amount, c.amount) << c.items;
    EXPECT_EQ(read[1].items, written[1].items) << c.items;
  }
}

// A sum the line cannot hold stops the run at the salesperson's line, and
// the old file stays, instead of being written so that the next run reads
// a wrong figure.
TEST_F(SalespersonResultsTest, TotalsTooWideForTheLineStopAtTheirLineAndKeepTheOldFile) {
  const std::string wideCount = "B   Ben       999999999999        1.00\r\n";
  const std::string wideAmount = "B   Ben                 1999999999.99\r\n";
  for (const std::string& line : {wideCount, wideAmount}) {
    const std::string old = "*        2. 2.95\r\nA   Anne                1        1.00\r\n" + line;
    writeFile(kSalespersonFile, old);
    // A failed update leaves the old totals in the tallies, so the day is counted afresh for the
    // second round.
    summariseDay(state);
    // 999999999999 + 3 takes 13 digits and 999999999.99 + 2.97 = 1000000002.96 takes 13
    // characters. Both throw while the new text is formatted, before the file is written.
    EXPECT_EQ(runtimeErrorOf([&] { updateSalespersonFile(state); }), "Runtime error 106 in SPERSON.EVC line 3") << line;
    EXPECT_EQ(readFile(kSalespersonFile), old);
  }
}

TEST_F(SalespersonResultsTest, DateLineOfA2005RunHasNoLeadingZero) {
  state.date = {7, 1, 2005};
  // The 15 characters end at the first digit of the year, which would be 0 if it were padded.
  EXPECT_EQ(formatSalespersonFile(state.tallies, state.date).substr(0, 15), "*        7. 1.5");
}

TEST_F(SalespersonResultsTest, UnreadableNumberKeepsTheOldFile) {
  const std::string old = "*        2. 2.95\r\nA   Anne              ten      100.50\r\n";
  writeFile(kSalespersonFile, old);
  EXPECT_EQ(runtimeErrorOf([&] { updateSalespersonFile(state); }), "Runtime error 106 in SPERSON.EVC line 2");
  EXPECT_EQ(readFile(kSalespersonFile), old);
}

TEST_F(SalespersonResultsTest, PeriodCloseArchivesAndASecondCloseTheSameDayKeepsTheFirst) {
  updateSalespersonFile(state);
  closeSalespersonFile(state);
  EXPECT_FALSE(exists(kSalespersonFile));
  // One of the two dots belongs to the month's text, the other is added by closingLine. No line
  // end follows, so the second close has to put one before its block.
  const std::string first = std::string(kSampleFile) + " Results to and incl. 03.Feb..95";
  EXPECT_EQ(readFile("SP95Feb.03"), first);
  // The tallies still hold the day and there is no old file to add, so the same file is written
  // again.
  updateSalespersonFile(state);
  closeSalespersonFile(state);
  EXPECT_EQ(readFile("SP95Feb.03"), first + "\r\n" + first);
}

TEST_F(SalespersonResultsTest, ArchiveThatCannotBeWrittenKeepsTheFile) {
  updateSalespersonFile(state);
  std::filesystem::create_directory("SP95Feb.03");
  closeSalespersonFile(state);
  EXPECT_EQ(readFile(kSalespersonFile), kSampleFile);
}

TEST_F(SalespersonResultsTest, Screen) {
  showSalespersonResults(state);
  EXPECT_EQ(text(19, 7, 42), "Salesperson      Items sold        Total $");
  EXPECT_EQ(text(17, 11, 44), "   Anne                3                4.14");
  EXPECT_EQ(text(17, 13, 44), "   Ben                 3                2.97");
  EXPECT_EQ(text(17, 19, 44), "   \xFF                   0                0.00");
  // The literal is split after F7 because a hex escape would take in the digits 05 as well.
  EXPECT_EQ(text(59, 1, 18), " 3 Feb.95 \xCD 14\xF7" "05 ");
  EXPECT_EQ(attribute(17, 11), 0x1F);
}

TEST_F(SalespersonResultsTest, TotalsPastTheRangeStopAtTheirLineAndKeepTheOldFile) {
  const std::string line = "A   Anne                1 9000000000000.00\r\n";
  const std::string old = "*        2. 2.95\r\n" + line + line;
  writeFile(kSalespersonFile, old);
  EXPECT_EQ(runtimeErrorOf([&] { updateSalespersonFile(state); }), "Runtime error 106 in SPERSON.EVC line 3");
  EXPECT_EQ(readFile(kSalespersonFile), old);
}

}  // namespace
}  // namespace zemlo
