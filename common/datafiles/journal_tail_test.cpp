/*
 * Each journal is written to a temporary directory and put through setAsideJournalTail. The tests
 * then compare the bytes left in the journal, the bytes in the side file and the sentence
 * describeSetAside makes of the result. The table cases share one test body; a separate test calls
 * the function repeatedly in one directory, where the side file must grow and a journal with
 * nothing unfinished must stay as it is.
 */
#include "journal_tail.h"

#include <gtest/gtest.h>

#include "common/testing/temp_directory.h"
#include "journal.h"

namespace zemlo {
namespace {

// Whole lines need their line feed, or they would count as torn. The first character alone steers
// the walk back from the end: * and # stop it, while A, @ and $ count as records.
const std::string kStart = "* START   5 Mar 26           9:07\r\n";
const std::string kTotal = "# Total*      3.10      0.00      0.00      0.00        3.10        5.00    1.90 \r\n";
const std::string kPen = "A PEN            2      0.40      0.80      0.80        1.60        9:07\r\n";
const std::string kRuler = "A RULER          1      0.70      1.50      1.50        1.50        9:07\r\n";
const std::string kReturn = "@ CANDLE        -1     -0.55    -10.05    -10.05      -10.05        9:07\r\n";
const std::string kExpense = "$ CLEAN          0      0.00      0.00      0.00       -2.50        9:07\r\n";

// No byte is lost between the two files: kept and setAside together hold the whole journal, and a
// torn line gains a CR LF.
struct TailCase {
  const char* name;
  std::string journal;
  std::string kept;
  std::string setAside;  // empty: nothing moved and no side file made
  std::string message;
};

class JournalTailTest : public testing::TestWithParam<TailCase> {};

TEST_P(JournalTailTest, SetsAsideWhatNoFinishedTransactionHolds) {
  const TailCase& c = GetParam();
  TemporaryDirectory dir;
  dir.write(kJournalFile, c.journal);
  const std::optional<JournalTailSetAside> setAside = setAsideJournalTail(dir.path());
  // Compared before the early return, so that a journal left alone is checked byte for byte too.
  EXPECT_EQ(dir.read(kJournalFile), c.kept);
  if (c.setAside.empty()) {
    EXPECT_FALSE(setAside);
    EXPECT_FALSE(dir.exists(kTornJournalFile));
    return;
  }
  // Ends the test on an empty result, which is dereferenced below.
  ASSERT_TRUE(setAside);
  EXPECT_EQ(dir.read(kTornJournalFile), c.setAside);
  EXPECT_EQ(describeSetAside(*setAside), c.message);
}

// Serves torn items and torn totals alike, because the wording ignores the kind when no whole
// records were set aside.
const std::string kTornMessage = "The last record of RESULT.EVC was torn; it was moved to RESULT.TRN.";

// A carriage return alone ends no line, so TornTotalEndingInReturn gains a full CR LF after its
// own. In UnfinishedPlusTornItem the walk counts the pen and the torn ruler makes it 2 items,
// whereas a torn total begins with # and adds nothing. In BlankLinesAfterTheTotal the walk passes
// the blank line, meets the total with 0 records and moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Tails, JournalTailTest,
    testing::Values(
        TailCase{"TornItemOnly", kStart + "A MILK1    1   0.6", kStart, "A MILK1    1   0.6\r\n", kTornMessage},
        TailCase{"TornTotalEndingInReturn", kStart + "# Total*  1.00\r", kStart, "# Total*  1.00\r\r\n",
                 kTornMessage},
        TailCase{"TornFirstLine", "A SOAP", "", "A SOAP\r\n", kTornMessage},
        TailCase{"UnfinishedSale", kStart + kTotal + kPen + kRuler, kStart + kTotal, kPen + kRuler,
                 "An unfinished sale of 2 items was set aside in RESULT.TRN"},
        TailCase{"UnfinishedSaleAfterStart", kStart + kPen, kStart, kPen,
                 "An unfinished sale of 1 item was set aside in RESULT.TRN"},
        TailCase{"UnfinishedReturn", kStart + kTotal + kReturn, kStart + kTotal, kReturn,
                 "An unfinished return of 1 item was set aside in RESULT.TRN"},
        TailCase{"UnfinishedPayout", kStart + kExpense + kExpense, kStart, kExpense + kExpense,
                 "An unfinished payout of 2 expenses was set aside in RESULT.TRN"},
        // The total was torn: the sale did not end, and its items go with it.
        TailCase{"UnfinishedPlusTornTotal", kStart + kPen + kRuler + "# Total*      3.1", kStart,
                 kPen + kRuler + "# Total*      3.1\r\n",
                 "An unfinished sale of 2 items was set aside in RESULT.TRN"},
        TailCase{"UnfinishedPlusTornItem", kStart + kTotal + kPen + "A RULER    1", kStart + kTotal,
                 kPen + "A RULER    1\r\n", "An unfinished sale of 2 items was set aside in RESULT.TRN"},
        // A line that is no record goes with the records around it.
        TailCase{"JunkLineAmongTheItems", kStart + kPen + "\r\n" + kRuler, kStart, kPen + "\r\n" + kRuler,
                 "An unfinished sale of 2 items was set aside in RESULT.TRN"},
        TailCase{"NoStartRecordAtAll", kPen + kRuler, "", kPen + kRuler,
                 "An unfinished sale of 2 items was set aside in RESULT.TRN"},
        TailCase{"CleanJournal", kStart + kPen + kRuler + kTotal + kStart, kStart + kPen + kRuler + kTotal + kStart,
                 "", ""},
        TailCase{"BlankLinesAfterTheTotal", kStart + kPen + kTotal + "\r\n", kStart + kPen + kTotal + "\r\n", "", ""},
        TailCase{"EmptyJournal", "", "", "", ""},
        // Readers stop at an end-of-file mark: a clean journal ending in
        // one is no torn record, and an unfinished sale before one goes
        // aside while the mark and what follows it stay.
        TailCase{"CleanJournalEndingInAMark", kStart + kPen + kTotal + "\x1a", kStart + kPen + kTotal + "\x1a", "",
                 ""},
        TailCase{"UnfinishedSaleBeforeAMark", kStart + kTotal + kPen + "\x1ajunk", kStart + kTotal + "\x1ajunk",
                 kPen, "An unfinished sale of 1 item was set aside in RESULT.TRN"}),
    [](const testing::TestParamInfo<TailCase>& info) { return std::string(info.param.name); });

TEST(JournalTailTest, ALaterSetAsideIsAddedToTheSideFile) {
  TemporaryDirectory dir;
  dir.write(kTornJournalFile, "first\r\n");
  dir.write(kJournalFile, kStart + "second");
  EXPECT_TRUE(setAsideJournalTail(dir.path()));
  dir.write(kJournalFile, kStart + kPen);
  EXPECT_TRUE(setAsideJournalTail(dir.path()));
  EXPECT_EQ(dir.read(kTornJournalFile), "first\r\nsecond\r\n" + kPen);
  // The call before cut the journal back to end in its start line, so the walk stops there with no
  // records.
  EXPECT_FALSE(setAsideJournalTail(dir.path())) << "whole transactions are left alone";
  std::filesystem::remove(dir / kJournalFile);
  EXPECT_FALSE(setAsideJournalTail(dir.path())) << "no journal yet";
  // Looking for a tail must not create the journal as a side effect.
  EXPECT_FALSE(dir.exists(kJournalFile));
}

}  // namespace
}  // namespace zemlo
