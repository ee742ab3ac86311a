// Every writer that adds to a data file, on a file that ends with the
// end-of-file mark or holds one before junk. Readers stop at the first
// mark, so what the writer adds must stand before it: the file must read
// as the same writer leaves it without the mark, with the mark and what
// follows it kept behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "balance_sheet.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/stock_file.h"
#include "daily_results.h"
#include "finalize_test_support.h"
#include "journal_archive.h"
#include "period_close.h"
#include "period_steps.h"
#include "salesperson_results.h"

namespace zemlo {
namespace {

const std::string kDayBlock =
    "*   2 Feb 95           9:00    ***   2 Feb.95\r\n"
    "#    1       0.30        0.50        0.50         0.50        0.00         0.00\r\n"
    "&                                    0.06         0.50        0.00         0.50  \r\n";
const std::string kOldTallies =
    "*        2. 2.95\r\n"
    "A   Anne               10      100.50\r\n"
    "B   Ben                 1        0.50\r\n"
    "\xFF   \xFF                   0        0.00\r\n"
    "\xFF   \xFF                   0        0.00\r\n"
    "\xFF   \xFF                   0        0.00\r\n";
const std::string kOldSheet =
    "BAL-SHEET  Jan.95\r\nCASHTO     100.00\r\nCHEQUE       0.00\r\nCREDIT       0.00\r\n"
    "TAXTOT      10.00\r\nTOTAL      100.00\r\nCLEAN       -5.00\r\n";
const std::string kExpenseStockLine =
    "$CLEAN   0       0        0        0  -20.00         0  |       0          0\r\n";

PriceListEntry jam() {
  PriceListEntry e;
  e.code = "JAM   ";
  e.description = "Jam" + std::string(23, ' ');
  e.wholesalePrice = Amount::fromCents(150);
  e.salePrice = Amount::fromCents(320);
  e.minMaxStock = 12;
  return e;
}

void appendJam(bool toPriceList, bool toWorkingCopy) {
  appendPriceListEntry(jam(), 24, RecordTargets{toPriceList, toWorkingCopy, false});
}

struct AppendCase {
  const char* name;
  const char* file;    // the file added to
  std::string before;  // its contents, without a mark
  std::function<void(FinalizeFixture&)> add;  // writes what else it reads, then adds
};

void PrintTo(const AppendCase& c, std::ostream* out) { *out << c.name << " on " << c.file; }

const AppendCase kAppends[] = {
    {"DayByDay", kDayByDayFile, kDayBlock, [](FinalizeFixture& f) { appendDayRecords(f.state); }},
    {"SalespersonFile", kSalespersonFile, kOldTallies,
     [](FinalizeFixture& f) { updateSalespersonFile(f.state); }},
    {"SalespersonArchive", "SP95Feb.03", kOldTallies + " Results to and incl. 02.Feb..95",
     [](FinalizeFixture& f) {
       f.writeFile(kSalespersonFile, kOldTallies);
       closeSalespersonFile(f.state);
     }},
    {"JournalArchive", "RES95Feb.03", "* START   2 Feb 95           9:00\r\n",
     [](FinalizeFixture& f) { archiveJournal(f.state); }},
    {"PeriodFile", "DAY95Feb.03", "      2 Feb 95         \r\n TOTAL from  to \r\n",
     [](FinalizeFixture& f) {
       f.writeFile(kDayByDayFile, kDayBlock);
       closeDayByDay(f.state.date);
     }},
    {"BalanceSheet", kBalanceFile, kOldSheet,
     [](FinalizeFixture& f) {
       f.writeFile(kStockFile, kExpenseStockLine);
       updateBalanceSheet(f.state.totals, f.state.date);
     }},
    {"PriceList", kPriceListFile, finalizePriceListFile(), [](FinalizeFixture&) { appendJam(true, false); }},
    {"WorkingPriceList", kWorkingPriceListFile, finalizePriceListFile(),
     [](FinalizeFixture&) { appendJam(false, true); }},
    {"Journal", kJournalFile, "* START   3 Feb 95           9:00\r\n",
     [](FinalizeFixture&) {
       Journal journal;
       openJournal(journal);
       appendJournalStart(journal, {3, 2, 1995, 13, 30});
       closeJournal(journal);
     }},
    {"StockFileAtRecord", kStockFile, kExpenseStockLine,
     [](FinalizeFixture&) { appendStockEntry(' ', "JAM   ", 12, 24, Amount::fromCents(150), Amount::fromCents(320)); }},
};

class EndOfFileMarkTest : public ::testing::TestWithParam<AppendCase> {
 protected:
  // The file after the writer ran on it with the contents, in a fresh shop
  // folder holding the day's journal, summed.
  static std::string addedTo(const AppendCase& c, const std::string& contents) {
    FinalizeFixture f;
    f.loadShop();
    writeSampleJournal();
    summariseDay(f.state);
    f.writeFile(c.file, contents);
    c.add(f);
    return f.readFile(c.file);
  }
};

TEST_P(EndOfFileMarkTest, WhatIsAddedStandsBeforeTheMarkAndTheRestIsKept) {
  const AppendCase& c = GetParam();
  const std::string plain = addedTo(c, c.before);
  ASSERT_NE(plain, c.before);
  for (const std::string tail : {"\x1a", "\x1a" "junk \r\n# 99 1.00\r\n\x1a"}) {
    SCOPED_TRACE(tail.size() == 1 ? "ending in a mark" : "junk after a mark");
    EXPECT_EQ(addedTo(c, c.before + tail), plain + tail);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryAppender, EndOfFileMarkTest, ::testing::ValuesIn(kAppends),
                         [](const auto& info) { return std::string(info.param.name); });

// A day appended behind the mark was lost to the period close: the period
// file and the balance sheet showed the earlier day alone (6.10, not 12.20).
class PeriodCloseAfterMarkTest : public ::testing::Test, public FinalizeFixture {
 protected:
  PeriodCloseAfterMarkTest() {
    loadShop();
    writeFile(kStockFile, kExpenseStockLine);
    Journal journal;
    openJournal(journal);
    appendJournalStart(journal, {3, 2, 1995, 9, 0});
    const Amount sale = Amount::fromCents(610);
    appendJournalTotal(journal, {sale, {}, {}, Amount::fromCents(80), sale, sale, {}});
    closeJournal(journal);
  }
};

TEST_F(PeriodCloseAfterMarkTest, TheDayAfterAMarkIsInThePeriodTotals) {
  DayTotals earlier;
  earlier.cashTakings = earlier.totalTakings = earlier.balance = Amount::fromCents(610);
  const std::string earlierDay = formatDaySalesRecord(earlier) + "\r\n" + formatDayCashRecord(earlier) + "\r\n";
  for (const std::string tail : {"\x1a", "\x1a" "#  5 junk\r\n"}) {
    SCOPED_TRACE(tail.size() == 1 ? "ending in a mark" : "junk after a mark");
    writeFile(kDayByDayFile, earlierDay + tail);
    std::filesystem::remove(kBalanceFile);
    summariseDay(state);
    appendDayRecords(state);
    closePeriod(state);
    const std::string period = readFile("DAY95Feb.03");
    EXPECT_NE(period.find(" TOTAL from    3 Feb 95          to    3 Feb 95         \r\n"
                          "     0       0.00        0.00        0.00        12.20        0.00         0.00\r\n"),
              std::string::npos)
        << period;
    EXPECT_NE(readFile(kBalanceFile).find("TOTAL       12.20\r\n"), std::string::npos) << readFile(kBalanceFile);
    std::filesystem::remove("DAY95Feb.03");
  }
}

}  // namespace
}  // namespace zemlo
