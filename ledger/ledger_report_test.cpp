/*
 * Loads small hand-made journals through the ledger command and compares the report's text,
 * messages and exit codes. writeTwoTills gives three of the tests the same books, so that their
 * figures can be checked by hand; the fourth starts from a database without a ledger. The tests
 * run against both engines with the same expected text, so the queries have to give the same rows
 * and order on each.
 */
#include "ledger_report.h"

#include <gtest/gtest.h>

#include "common/datafiles/journal.h"
#include "ledger/testing/ledger_shop_test.h"

namespace zemlo {
namespace {

using ReportTest = LedgerShopTest;

Amount cents(int64_t value) { return Amount::fromCents(value); }

// Anne and Ben, and three slots not in use that share the code X.
const char* const kFrontSettings =
    "AAnne     \r\nBBen      \r\nX\xFF        \r\nX\xFF        \r\nX\xFF        \r\n"
    "SERIAL0\r\n$  R 40 3 10 15.00 5.00 10.00 15.00\r\n";

// Two days of one till and one of another: a sale by A and B, a cash
// refund, petty cash, and an unfinished sale that must count nowhere.
// The front till's settings name A and B; the back till has none.
void writeTwoTills(LedgerShopTest& test, const TemporaryDirectory& shop, const TemporaryDirectory& other) {
  writeSampleShop(shop.path(), {});
  // Written after the sample shop, so that the load finds these settings.
  shop.write("SHOPDATA.EVC", kFrontSettings);
  // The sale is 4.90 + 3.40 = 8.30, paid with 5.00 cash and 3.30 by cheque, and the refund takes
  // 2.45 from the cash. The day thus has cash 2.55, total 5.85, tax 0.75 - 0.22 = 0.53 and three
  // transactions, petty cash being one. The last item has no total line after it, which makes its
  // sale unfinished.
  shop.write("RES26Jan.02", archiveText({formatJournalStart({2, 1, 2026, 8, 0}),
                                  formatJournalItem({'A', "A00001", 2, cents(122), cents(245), cents(245), cents(490), 9, 5}),
                                  formatJournalItem({'A', "A00002", 1, cents(170), cents(340), cents(340), cents(340), 9, 5}),
                                  formatJournalTotal({cents(500), cents(330), {}, cents(75), cents(830), cents(500), {}}),
                                  formatJournalItem({'@', "A00001", -1, cents(-122), cents(-245), cents(-245), cents(-245), 11, 0}),
                                  formatJournalTotal({cents(-245), {}, {}, cents(-22), cents(-245), {}, {}}),
                                  formatJournalItem({'$', "PETTY ", 0, {}, {}, {}, cents(-1250), 12, 0}),
                                  formatJournalTotal({{}, {}, {}, {}, {}, cents(-1250), {}}),
                                  formatJournalItem({'B', "A00009", 5, {}, cents(1005), cents(1005), cents(5025), 17, 0})}));
  // Three at 3.40 make 10.20, all on credit. This is the one finished sale by B, so Ben's line in
  // the report rests on it.
  shop.write("RES26Jan.03", archiveText({formatJournalStart({3, 1, 2026, 8, 0}),
                                  formatJournalItem({'B', "A00002", 3, cents(170), cents(340), cents(340), cents(1020), 10, 0}),
                                  formatJournalTotal({{}, {}, cents(1020), cents(93), cents(1020), {}, {}})}));
  // The archive has the same name as one of the front till's, so its records stay apart by till
  // alone. Code A is used here too, but without settings that could name it.
  other.write("RES26Jan.02", archiveText({formatJournalStart({2, 1, 2026, 8, 0}),
                                   formatJournalItem({'A', "A00002", 1, cents(170), cents(340), cents(340), cents(340), 9, 5}),
                                   formatJournalTotal({cents(340), {}, {}, cents(31), cents(340), cents(400), cents(60)})}));
  // ASSERT_EQ returns from the function without a value, so this helper has to be void.
  ASSERT_EQ(test.ledger({"load", "--till", "front", shop.path().string()}), 0);
  ASSERT_EQ(test.ledger({"load", "--till", "back", other.path().string()}), 0);
}

TEST_P(ReportTest, TheReportShowsTakingsTotalsSalespeopleBestSellersAndLowStock) {
  // The second till needs a folder of its own, since a load takes its archives from one folder.
  TemporaryDirectory other;
  writeTwoTills(*this, shop_, other);

  ASSERT_EQ(ledger({"report"}), 0) << err_;

  // The totals add up the daily rows: cash 3.40 + 2.55 = 5.95 and total 3.40 + 5.85 + 10.20 =
  // 19.45. Anne keeps the full 8.30 because the refund is not taken off, while A00001 drops to 2 -
  // 1 = 1 sold. A00002 gathers 1 + 3 from the front till and 1 from the back. A00009 must be
  // absent, as its sale was not finished.
  EXPECT_EQ(out_,
            "Takings per day and till\n"
            "Date        Till   Trans.  Sold  Returned  Cash  Cheque  Credit   Tax  Petty cash  Total\n"
            "----------------------------------------------------------------------------------------\n"
            "2026-01-02  back        1     1         0  3.40    0.00    0.00  0.31        0.00   3.40\n"
            "2026-01-02  front       3     3         1  2.55    3.30    0.00  0.53       12.50   5.85\n"
            "2026-01-03  front       1     3         0  0.00    0.00   10.20  0.93        0.00  10.20\n"
            "\n"
            "Totals of the period\n"
            "Days  Tills  Trans.  Sold  Returned  Cash  Cheque  Credit   Tax  Petty cash  Total\n"
            "----------------------------------------------------------------------------------\n"
            "   2      2       5     7         1  5.95    3.30   10.20  1.77       12.50  19.45\n"
            "\n"
            "Salespeople\n"
            "Till   Code  Salesperson  Items  Amount\n"
            "---------------------------------------\n"
            "back   A                      1    3.40\n"
            "front  A     Anne             3    8.30\n"
            "front  B     Ben              3   10.20\n"
            "\n"
            "Best-selling articles\n"
            "Code    Description       Sold  Amount\n"
            "--------------------------------------\n"
            "A00002  Article number 2     5   17.00\n"
            "A00001  Article number 1     1    2.45\n"
            "\n"
            "Articles below their minimum stock\n"
            "Till   Code    Description       Stock  Minimum\n"
            "-----------------------------------------------\n"
            "front  A00000  Article number 0      5       10\n"
            "front  A00001  Article number 1      7       11\n"
            "front  A00002  Article number 2      9       12\n"
            "front  A00003  Article number 3     11       13\n"
            "front  A00004  Article number 4     13       14\n");
}

TEST_P(ReportTest, ThePeriodLimitsTheDaysAndAWrongDateIsRefused) {
  TemporaryDirectory other;
  writeTwoTills(*this, shop_, other);
  // The same day at both ends must still find that day, which shows that both are included.
  ASSERT_EQ(ledger({"report", "--from", "2026-01-03", "--to", "2026-01-03"}), 0) << err_;
  EXPECT_EQ(out_.find("2026-01-02"), std::string::npos) << out_;
  EXPECT_NE(out_.find("2026-01-03  front       1     3"), std::string::npos) << out_;
  // The date has the right shape, but February has no 30th day, so the digits alone are not
  // enough.
  EXPECT_EQ(ledger({"report", "--from", "2026-02-30"}), kLedgerUsage);
}

// Report and chart only read: a database that holds no ledger (for
// SQLite, a file that is not there) is named and stays as it was.
TEST_P(ReportTest, ReadingADatabaseWithoutALedgerSaysSoAndMakesNothing) {
  // The chart is given a file, so that a picture drawn by mistake would show up in the folder and
  // not in the terminal.
  const std::vector<std::vector<std::string>> commands{{"report"}, {"chart", "--png", shop_.file("chart.png")}};
  for (const auto& command : commands) {
    EXPECT_EQ(ledger(command), kLedgerDatabaseFailed) << command[0];
    EXPECT_NE(err_.find("no ledger"), std::string::npos) << err_;
    EXPECT_NE(err_.find("zemlo-ledger load makes one"), std::string::npos) << err_;
    EXPECT_EQ(out_, "");
  }
  EXPECT_FALSE(shop_.exists("chart.png"));
  // An SQLite ledger would show as a new file. The PostgreSQL database is there beforehand, so the
  // test looks for tables in it instead.
  if (GetParam() == Engine::kSqlite) {
    EXPECT_FALSE(books_.exists("books.db"));
  } else {
    EXPECT_EQ(count("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'public'"), 0);
  }
}

// A ledger of the first version, without the salespeople's names: the
// report asks for a load, which brings it up to date, keeping its rows.
TEST_P(ReportTest, ALoadBringsAFirstVersionLedgerUpToDate) {
  TemporaryDirectory other;
  writeTwoTills(*this, shop_, other);
  rows("SELECT 1");
  // Takes the ledger back to version 1 by hand: the names go, while journal and takings stay, as
  // they would in an old ledger.
  db_->execute("DROP TABLE salespeople; UPDATE ledger_schema SET version = 1");
  // A report opens the database read-only and cannot upgrade it, so it must fail and name the
  // command that can.
  EXPECT_EQ(ledger({"report"}), kLedgerDatabaseFailed);
  EXPECT_NE(err_.find("version 1; zemlo-ledger load brings it to version 2"), std::string::npos) << err_;

  // Just the front till is loaded again, from the folder it was loaded from before.
  ASSERT_EQ(ledger({"load", "--till", "front", shop_.path().string()}), 0) << err_;
  EXPECT_EQ(count("SELECT version FROM ledger_schema"), 2);
  ASSERT_EQ(ledger({"report"}), 0) << err_;
  // Ben's name is back from the settings, and 3 items, not 6, show that the archive was not
  // counted twice.
  EXPECT_NE(out_.find("front  B     Ben              3   10.20\n"), std::string::npos) << out_;
  // The back till was not loaded again, so its row proves that the upgrade kept what was there.
  EXPECT_NE(out_.find("2026-01-02  back        1"), std::string::npos) << out_;
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportTest, testing::Values(Engine::kSqlite, Engine::kPostgres), engineParamName);

}  // namespace
}  // namespace zemlo
