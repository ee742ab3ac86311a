/*
 * Checks how the daily results file is turned into a dated period file and what is left on disk
 * afterwards. Helpers build daily blocks with the program's own record formatters, so input and
 * expected lines share one format. Some tests pass such bytes straight to formatPeriodFile and
 * compare lines and totals; the others run closeDayByDay in a temporary folder and look at which
 * files exist, what they hold and which totals or error come back.
 */
#include "period_close.h"

#include <gtest/gtest.h>

#include "common/datafiles/journal.h"
#include "common/base/runtime_error.h"
#include "common/testing/temp_directory.h"
#include "daily_results.h"
#include "finalize_test_support.h"

namespace zemlo {
namespace {

const FinalizeDate kFeb3{3, 2, 1995};

// Derives a whole day from three numbers: day(7, 1500, 250) gives 7.50 wholesale, 1.50 tax and a
// balance of 12.50. The cheque takings are a fixed 1.00 and are not part of totalTakings.
DayTotals day(int64_t items, int64_t cashCents, int64_t pettyCents) {
  DayTotals t;
  t.itemsSold = items;
  t.wholesaleValue = Amount::fromCents(cashCents / 2);
  t.listValue = t.discountedValue = t.cashTakings = t.totalTakings = Amount::fromCents(cashCents);
  t.chequeTakings = Amount::fromCents(100);
  t.taxTotal = Amount::fromCents(cashCents / 10);
  t.pettyCash = Amount::fromCents(pettyCents);
  t.balance = t.totalTakings - t.pettyCash;
  return t;
}

// One run's DAYBYDAY.EVC block, as the daily results write it.
std::string block(const std::vector<JournalStart>& starts, const DayTotals& t, const FinalizeDate& run) {
  std::string bytes;
  for (const JournalStart& s : starts) {
    // The first eight characters of the journal's start line are cut off, as the day record puts
    // its own beginning before the date and time.
    bytes += formatDayStartRecord(formatJournalStart(s).substr(8), run) + "\r\n";
  }
  return bytes + formatDaySalesRecord(t) + "\r\n" + formatDayCashRecord(t) + "\r\n";
}

// A daily record's line in the period file: its marker column taken by the first field.
std::string unmarked(std::string record) { return " " + record.substr(1) + "\r\n"; }

// The first block has two register starts and the last has zero totals, so a start line must
// appear for each start and a day without sales must still be copied.
TEST(PeriodFileTest, CopiesEveryDayAndAddsThePeriodTotals) {
  DayTotals first = day(7, 1500, 250), second = day(-2, -800, 0);
  std::string dayByDay = block({{3, 2, 1995, 9, 5}, {3, 2, 1995, 14, 30}}, first, kFeb3) +
                         block({{31, 12, 1995, 8, 0}}, second, {31, 12, 1995}) + block({{2, 1, 1996, 8, 15}}, {}, {2, 1, 1996});
  PeriodFile period = formatPeriodFile(&dayByDay);
  DayTotals sum = first;
  sum.itemsSold += second.itemsSold;
  // The pairs hold pointers into sum, so that += changes sum itself. The third day is all zeros
  // and needs no adding.
  for (auto [a, b] : {std::pair{&sum.wholesaleValue, second.wholesaleValue}, {&sum.listValue, second.listValue},
                      {&sum.discountedValue, second.discountedValue}, {&sum.cashTakings, second.cashTakings},
                      {&sum.chequeTakings, second.chequeTakings}, {&sum.taxTotal, second.taxTotal},
                      {&sum.totalTakings, second.totalTakings}, {&sum.pettyCash, second.pettyCash},
                      {&sum.balance, second.balance}}) {
    *a += b;
  }
  EXPECT_EQ(period.lines,
            "      3 Feb 95         \r\n"
            "      3 Feb 95         \r\n" +
                unmarked(formatDaySalesRecord(first)) + unmarked(formatDayCashRecord(first)) +
                "     31 Dez 95         \r\n" + unmarked(formatDaySalesRecord(second)) +
                unmarked(formatDayCashRecord(second)) + "      2 Jan 96         \r\n" +
                unmarked(formatDaySalesRecord({})) + unmarked(formatDayCashRecord({})) +
                " TOTAL from    3 Feb 95          to    2 Jan 96         \r\n" +
                unmarked(formatDaySalesRecord(sum)) + unmarked(formatDayCashRecord(sum)));
  EXPECT_EQ(period.totals.itemsSold, 5);
  EXPECT_EQ(period.totals.balance, Amount::fromCents(1500 - 250 - 800));
}

TEST(PeriodFileTest, WithoutDailyResultsOnlyZeroTotals) {
  // With no start read, both dates of the TOTAL line stay empty.
  EXPECT_EQ(formatPeriodFile(nullptr).lines,
            " TOTAL from  to \r\n" + unmarked(formatDaySalesRecord({})) + unmarked(formatDayCashRecord({})));
  std::string bad = "#    x\r\n";
  EXPECT_THROW(formatPeriodFile(&bad), RuntimeError);
}

TEST(CloseDayByDayTest, ASecondCloseOnTheSameDateKeepsTheFirst) {
  TemporaryDirectory shop;
  shop.write("DAYBYDAY.EVC", block({{3, 2, 1995, 9, 5}}, day(1, 100, 0), kFeb3));
  DayTotals totals = closeDayByDay(kFeb3, shop.path());
  EXPECT_EQ(totals.cashTakings, Amount::fromCents(100));
  EXPECT_FALSE(shop.exists("DAYBYDAY.EVC"));
  std::string firstClose = shop.read("DAY95Feb.03");
  // The first close deleted the daily file, so a new period has to be written before closing
  // again.
  shop.write("DAYBYDAY.EVC", block({{3, 2, 1995, 17, 0}}, day(2, 200, 0), kFeb3));
  closeDayByDay(kFeb3, shop.path());
  std::string both = shop.read("DAY95Feb.03");
  ASSERT_EQ(both.substr(0, firstClose.size()), firstClose);
  // 25 is the length of one start line: 23 characters and its line end.
  EXPECT_EQ(both.substr(firstClose.size(), 25), "      3 Feb 95         \r\n");
}

TEST(CloseDayByDayTest, APeriodFileThatCannotBeWrittenKeepsTheDays) {
  TemporaryDirectory shop;
  const std::string days = block({{3, 2, 1995, 9, 5}}, day(1, 100, 0), kFeb3);
  shop.write("DAYBYDAY.EVC", days);
  std::filesystem::create_directory(shop / "DAY95Feb.03");  // in the way of the period file
  DayTotals totals = closeDayByDay(kFeb3, shop.path());
  // The totals must be zero here because closePeriod passes them on to the balance sheet, and the
  // kept days will be counted at the next close.
  EXPECT_EQ(totals.cashTakings, Amount());
  EXPECT_EQ(totals.itemsSold, 0);
  EXPECT_EQ(shop.read("DAYBYDAY.EVC"), days);
}

// Taken as empty, the days would close into a period of zeros.
TEST(CloseDayByDayTest, DailyResultsThatCannotBeReadStopWithNothingWritten) {
  TemporaryDirectory shop;
  std::filesystem::create_directory(shop / "DAYBYDAY.EVC");  // there, but no file to read
  EXPECT_EQ(runtimeErrorOf([&] { closeDayByDay(kFeb3, shop.path()); }),
            "Runtime error 100 in DAYBYDAY.EVC: it is a directory, not a file");
  EXPECT_TRUE(std::filesystem::is_directory(shop / "DAYBYDAY.EVC"));
  EXPECT_FALSE(shop.exists("DAY95Feb.03"));
}

TEST(PeriodFileTest, SumsPastTheRangeStopAtTheDayThatWentPast) {
  const std::string days = "# 9223372036854775807 0 0 0 0 0 0\r\n& 0 0 0 0\r\n# 1 0 0 0 0 0 0\r\n";
  EXPECT_EQ(runtimeErrorOf([&] { formatPeriodFile(&days); }), "Runtime error 106 in DAYBYDAY.EVC line 3");
  const std::string cash = "& 9000000000000 0 0 0\r\n& 9000000000000 0 0 0\r\n";
  EXPECT_EQ(runtimeErrorOf([&] { formatPeriodFile(&cash); }), "Runtime error 106 in DAYBYDAY.EVC line 2");
}

}  // namespace
}  // namespace zemlo
