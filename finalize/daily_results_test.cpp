/*
 * Runs the day's summing on journals written into a test shop and compares DAYBYDAY.EVC, the
 * tallies, the printed report and the results screen with exact texts. A test writes RESULT.EVC,
 * sums it into the fixture's state and appends the block; the report, screen and salesperson tests
 * go on from that state. The failing journals pin the order that matters: a reading error must
 * come before DAYBYDAY.EVC is touched. The last test checks the index per code that the same read
 * leaves in the state.
 */
#include "daily_results.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/datafiles/journal.h"
#include "common/base/runtime_error.h"
#include "day_report.h"
#include "finalize_test_support.h"
#include "salesperson_results.h"

namespace zemlo {
namespace {

class DailyResultsTest : public ::testing::Test, public FinalizeFixture {
 protected:
  // The shop is loaded first because summariseDay takes the salespeople of the five tallies from
  // the settings.
  DailyResultsTest() { loadShop(); }
  // Sums RESULT.EVC and appends the day's block, as the run does.
  void summarise() {
    summariseDay(state);
    appendDayRecords(state);
  }
};

// The # line holds items, wholesale, list, discounted, cash, cheque and credit figures, the & line
// tax, total takings, petty cash and balance. Cash 1.75 and cheques 2.97 make 4.72, and 4.72 less
// the petty cash of 20.00 gives -15.28.
const char* const kSampleDayBlock =
    "*   3 Feb 95           9:00    ***   3 Feb.95\r\n"
    "*   3 Feb 95          13:30    ***   3 Feb.95\r\n"
    "#    5       3.00        4.95        4.71         1.75        2.97         0.00\r\n"
    "&                                    0.62         4.72       20.00       -15.28  \r\n";

TEST_F(DailyResultsTest, SampleDayFromTheRegistersJournal) {
  writeSampleJournal();
  summarise();
  EXPECT_EQ(readFile(kDayByDayFile), kSampleDayBlock);
  // Both starts are in the block, but the title keeps only the later one, since addStart
  // overwrites it while it appends to the block.
  EXPECT_EQ(state.dayTitle, "  3 Feb 95          13:30");
  // The tallies hold 3 + 3 = 6 items while the day counts 5, because a return changes the day's
  // figures but no tally. The amounts differ likewise, 4.14 + 2.97 = 7.11 against 4.71.
  EXPECT_EQ(state.tallies[0].items, 3);
  EXPECT_EQ(state.tallies[0].amount, Amount::fromCents(414));
  EXPECT_EQ(state.tallies[1].items, 3);
  EXPECT_EQ(state.tallies[1].amount, Amount::fromCents(297));
  for (int k = 2; k < 5; ++k) EXPECT_EQ(state.tallies[k].items, 0) << k;
}

TEST_F(DailyResultsTest, SecondRunAppendsItsBlockAfterTheFirst) {
  writeSampleJournal();
  summarise();
  // The same state is summed again, so the second block matches only if the totals and the
  // collected start lines begin afresh with each read.
  summarise();
  EXPECT_EQ(readFile(kDayByDayFile), std::string(kSampleDayBlock) + kSampleDayBlock);
}

TEST_F(DailyResultsTest, BlockAfterATornLastLineStartsOnALineOfItsOwn) {
  writeFile(kDayByDayFile, "&  1.00");
  writeSampleJournal();
  summarise();
  EXPECT_EQ(readFile(kDayByDayFile), std::string("&  1.00\r\n") + kSampleDayBlock);
}

TEST_F(DailyResultsTest, RecordLayoutsForEdgeDays) {
  struct Case {
    const char* name;
    std::string journal;
    std::string block;
  };
  const Case cases[] = {
      {"only a start record", "* START   3 Feb 95          14:05\r\n",
       "*   3 Feb 95          14:05    ***   3 Feb.95\r\n"
       "#    0       0.00        0.00        0.00         0.00        0.00         0.00\r\n"
       "&                                    0.00         0.00        0.00         0.00  \r\n"},
      // A kind letter that is no salesperson's code still counts for the day.
      {"unknown salesperson, no start",
       "Q  MILK1         2      0.60      0.99      0.99        1.98        9:00\r\n",
       "#    2       1.20        1.98        1.98         0.00        0.00         0.00\r\n"
       "&                                    0.00         0.00        0.00         0.00  \r\n"},
      // Amounts stored as "-0.00" sum to zero and are written without a sign.
      {"negative zero", "# Total*     -0.00     -0.00      0.00     -0.00       -0.00\r\n",
       "#    0       0.00        0.00        0.00         0.00        0.00         0.00\r\n"
       "&                                    0.00         0.00        0.00         0.00  \r\n"},
      // A count past 16 bits takes more columns instead of wrapping.
      {"wide count", "A  MILK1     40000 0 0 0 0\r\nA  MILK1     40000 0 0 0 0\r\n",
       "#80000       0.00        0.00        0.00         0.00        0.00         0.00\r\n"
       "&                                    0.00         0.00        0.00         0.00  \r\n"},
  };
  for (const Case& c : cases) {
    writeFile(kJournalFile, c.journal);
    std::filesystem::remove(kDayByDayFile);
    summarise();
    EXPECT_EQ(readFile(kDayByDayFile), c.block) << c.name;
  }
  // The state still holds the last case, 2 x 40000 items under code A, so the wide count has to
  // stay last in the list.
  EXPECT_EQ(state.tallies[0].items, 80000);
}

TEST_F(DailyResultsTest, UnreadableJournalStopsBeforeDayByDayChanges) {
  writeFile(kDayByDayFile, kSampleDayBlock);
  writeFile(kJournalFile, "* START   3 Feb 95          14:05\r\nA  MILK1   two\r\n");
  EXPECT_EQ(runtimeErrorOf([&] { summarise(); }), "Runtime error 106 in RESULT.EVC line 2");
  EXPECT_EQ(readFile(kDayByDayFile), kSampleDayBlock);
}

TEST_F(DailyResultsTest, PrintedReport) {
  writeSampleJournal();
  summarise();
  EXPECT_EQ(formatDayReport(state),
            "\r\n"
            "   3 Feb.95   RESULTS FROM   3 Feb 95          13:30\r\n"
            "\r\n\r\n"
            "    Items sold                 5    List price      $        4.95\r\n\r\n"
            "    Wholesale cost $        3.00    Dis-List price  $        4.71\r\n\r\n"
            "    Cash takings   $        1.75    Cheque takings $        2.97\r\n\r\n"
            "    Credit takings $        0.00    Taxtotal       $        0.62\r\n\r\n"
            "    Petty cash     $       20.00    Total takings  $        4.72\r\n\r\n"
            "                Total cash     $      -15.28\r\n\r\n\r\n\r\n"
            "           Salesperson      Items sold        for $\r\n\r\n"
            "            Anne              3              4.14\r\n\r\n"
            "            Ben               3              2.97\r\n\r\n"
            "            \xFF                 0              0.00\r\n\r\n"
            "            \xFF                 0              0.00\r\n\r\n"
            "            \xFF                 0              0.00\r\n\r\n");
}

TEST_F(DailyResultsTest, PrintingChangesNeitherShownNorStoredSalespersonFigures) {
  writeSampleJournal();
  summarise();
  // A copy, since printDayReport gets the state by non-const reference and could change the
  // amounts it prints.
  const SalespersonTallies before = state.tallies;
  printDayReport(state);
  for (size_t k = 0; k < before.size(); ++k) EXPECT_EQ(state.tallies[k].amount, before[k].amount) << k;
  updateSalespersonFile(state);
  EXPECT_NE(readFile(kSalespersonFile).find("A   Anne                3        4.14\r\n"), std::string::npos);
}

TEST_F(DailyResultsTest, ResultsScreen) {
  writeSampleJournal();
  summarise();
  showDayResults(state);
  EXPECT_EQ(text(7, 2, 61), "Daily RESULT of   3 Feb 95          13:30  * * *     3 Feb.95");
  const char* const figures[] = {
      "Items sold                     5", "Wholesale cost     $        3.00",
      "List price         $        4.95", "List price - Disc. $        4.71",
      "Cash takings       $        1.75", "Cheque takings     $        2.97",
      "Credit takings     $        0.00", "Taxtotal           $        0.62",
      "Total takings      $        4.72", "Petty cash         $       20.00",
      "Balance            $      -15.28"};
  // The figures stand on every second line from 3 to 23; 32 columns cover the 20 of the label and
  // the 12 of the number.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(text(24, 3 + 2 * i, 32), figures[i]) << 3 + 2 * i;
  EXPECT_EQ(text(56, 19, 10), " Tax incl.");
  EXPECT_EQ(text(59, 1, 18), " 3 Feb.95 \xCD 14:05 ");
  EXPECT_EQ(text(2, 1, 1), "\xC9");
  EXPECT_EQ(attribute(30, 11), 0x1F);  // white on blue
}

// A damaged journal can hold figures whose sums would wrap in 64 bits: the
// run stops at the record that went past, and DAYBYDAY.EVC stays as it was.
TEST_F(DailyResultsTest, SumsPastTheRangeStopAtTheRecordThatWentPast) {
  const std::string huge = "A MILK1   1000000000000 9000000.00 1.00 1.00 1.00\r\n";
  const struct {
    std::string journal;
    const char* error;
  } cases[] = {
      {"* START   3 Feb 95          14:05\r\n" + huge, "Runtime error 106 in RESULT.EVC line 2"},
      {"# Total* 9000000000000 0 0 0 0 0 0\r\n# Total* 9000000000000 0 0 0 0 0 0\r\n",
       "Runtime error 106 in RESULT.EVC line 2"},
      {"A MILK1   9223372036854775807 0 0 0 0\r\n@ MILK1   1 0 0 0 0\r\n", "Runtime error 106 in RESULT.EVC line 2"},
  };
  for (const auto& c : cases) {
    writeFile(kDayByDayFile, kSampleDayBlock);
    writeFile(kJournalFile, c.journal);
    EXPECT_EQ(runtimeErrorOf([&] { summarise(); }), c.error) << c.journal;
    EXPECT_EQ(readFile(kDayByDayFile), kSampleDayBlock);
  }
}

// The same read gives the stock figures the journal's sums per code: those
// of an index read from the file, errors at their lines included, across
// the blocks the file is read in. Without a journal there are none, and the
// stock figures read RESULT.EVC themselves.
TEST_F(DailyResultsTest, SameReadIndexesTheJournalForTheStockFigures) {
  std::string journal = "* START   3 Feb 95          14:05\r\n";
  for (int k = 0; k < 5000; ++k)
    journal += std::string(k % 2 ? "A" : "@") + " MILK" + std::to_string(k % 7) + "        " + std::to_string(k % 5) +
               "      1.00      1.00      1.00        1.00   9:00\r\n";
  // The line for 123456 has no number, yet summariseDay accepts it; the error comes only when
  // sumsFor asks for that code. The last record has no line end and must count the same in both
  // indexes.
  journal += "x 123456     two\r\nx 999999       4\r\nA MILK1   3 1 1 1 1";
  writeFile(kJournalFile, journal);
  summariseDay(state);
  ASSERT_TRUE(state.journalSums);
  const JournalCodeIndex fromFile(journal);
  for (const char* code : {"MILK0 ", "MILK1 ", "MILK6 ", "999999", "BREAD "})
    EXPECT_EQ(state.journalSums->sumsFor(code), fromFile.sumsFor(code)) << code;
  EXPECT_EQ(runtimeErrorOf([&] { state.journalSums->sumsFor("123456"); }), "Runtime error 106 in RESULT.EVC line 5002");

  // journalSums must be emptied by the next read; left over from the first, it would answer for a
  // journal that is gone.
  std::filesystem::remove(kJournalFile);
  summariseDay(state);
  EXPECT_FALSE(state.journalSums);
}

}  // namespace
}  // namespace zemlo
