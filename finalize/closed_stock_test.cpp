// The stock passes in the shop folder (SOLD.EVC read without a copy, and
// written once, already closed, when a period close follows) against the
// same passes on the files' bytes, one after the other as a run used to
// make them: copy, rebuild, close. Files and errors must be the same.
#include <gtest/gtest.h>

#include "balance_sheet.h"
#include "common/datafiles/line_append.h"
#include "common/datafiles/price_list.h"
#include "common/testing/finalize_shop_generator.h"
#include "common/testing/temp_directory.h"
#include "stock_figures.h"

namespace zemlo {
namespace {

struct Outcome {
  std::string stockFile;
  std::string balanceSheet;
  std::string error;  // the step, then the error's text; no files then
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "error: " << o.error << "\nstock: " << o.stockFile.size() << " bytes\nsheet:\n" << o.balanceSheet;
}

struct Shop {
  GeneratedShop files;
  std::optional<std::string> oldSheet;
};

DayTotals periodTotals() {
  DayTotals t;
  t.cashTakings = t.totalTakings = Amount::fromCents(123456);
  t.taxTotal = Amount::fromCents(2345);
  return t;
}

constexpr FinalizeDate kDate{3, 2, 1995};

template <typename Step>
bool runStep(Outcome& o, const char* name, Step&& step) {
  try {
    step();
    return true;
  } catch (const RuntimeError& e) {
    o.error = std::string(name) + ": " + e.what();
    return false;
  }
}

// Copy, rebuild and close on the bytes, each pass on what the one before
// gave; the rebuild's errors of the copy are the shop's file's.
Outcome onTheBytes(const Shop& shop, bool close) {
  Outcome o;
  std::string copy;
  if (!runStep(o, "copy", [&] { copy = formatStockCopy(shop.files.stockFile); })) return o;
  if (!runStep(o, "rebuild", [&] {
        try {
          o.stockFile = formatRebuiltStockFile(shop.files.priceList, &copy, shop.files.journal, true);
        } catch (const RuntimeError& e) {
          if (e.file() != kStockWorkFile) throw;
          throw RuntimeError(e.code(), kStockFile, e.line(), e.reason());
        }
      }))
    return o;
  o.balanceSheet = shop.oldSheet.value_or("<missing>");
  if (!close) return o;
  const bool closed = runStep(o, "close", [&] {
    const std::string* old = shop.oldSheet ? &*shop.oldSheet : nullptr;
    BalanceUpdate update = formatBalanceUpdate(old, o.stockFile, periodTotals(), kDate);
    o.stockFile = update.stockFile;
    o.balanceSheet = keepingWhatFollowsMark(update.balanceSheet, shop.oldSheet.value_or(""));
  });
  if (!closed) o.stockFile = o.balanceSheet = "";
  return o;
}

// The same passes as a run makes them in the shop folder.
Outcome inTheFolder(const Shop& shop, bool close) {
  TemporaryDirectory dir;
  dir.write("PRICELST.EVC", shop.files.priceList);
  dir.write("SOLD.EVC", shop.files.stockFile);
  dir.write("RESULT.EVC", shop.files.journal);
  if (shop.oldSheet) dir.write("BALANCE.EVC", *shop.oldSheet);
  Outcome o;
  std::optional<StockFileIndex> previous;
  std::optional<ClosedStock> closed;
  if (!runStep(o, "copy", [&] { previous = readPreviousStock(dir.path()); })) return o;
  const bool rebuilt = runStep(o, "rebuild", [&] {
    rebuildStockFile(previous, true, close ? &closed.emplace() : nullptr, dir.path());
  });
  if (rebuilt && close) runStep(o, "close", [&] { updateBalanceSheet(periodTotals(), kDate, dir.path(), &*closed); });
  EXPECT_FALSE(dir.exists("SOLD.$$$"));
  if (o.error.empty()) {
    o.stockFile = dir.read("SOLD.EVC");
    o.balanceSheet = dir.read("BALANCE.EVC");
  }
  return o;
}

const std::string kOldSheet =
    "BAL-SHEET  Jan.95\r\nCASHTO      10.00\r\nCHEQUE       0.00\r\nCREDIT       0.00\r\n"
    "TAXTOT       1.00\r\nTOTAL       10.00\r\nE00020     -40.00\r\nNOSUCH      -1.00\r\n\x1Akept\r\n";

struct FolderCase {
  const char* name;
  unsigned seed;
  std::string moreStock;  // lines added to the generated SOLD.EVC
  std::string morePrices;  // lines put before the generated PRICELST.EVC
  bool withOldSheet;
  std::string lastPrices = "";  // lines put after it
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class StockPassesInTheFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(StockPassesInTheFolderTest, GiveTheFilesAndErrorsOfThePassesOnTheBytes) {
  const FolderCase& c = GetParam();
  // Files of several blocks: lines after the first block keep their numbers.
  Shop shop{generateFinalizeShop(2000, 3000, c.seed, true), std::nullopt};
  shop.files.stockFile += c.moreStock;
  shop.files.priceList = c.morePrices + shop.files.priceList + c.lastPrices;
  if (c.withOldSheet) shop.oldSheet = kOldSheet;
  for (bool close : {false, true}) {
    SCOPED_TRACE(close ? "with a period close" : "without a period close");
    const Outcome expected = onTheBytes(shop, close);
    EXPECT_EQ(inTheFolder(shop, close), expected);
    if (!close) continue;
    // The closed stock file closed once more: as the next run's close of
    // an unchanged shop would find it.
    shop.files.stockFile = expected.stockFile;
    EXPECT_EQ(inTheFolder(shop, close), onTheBytes(shop, close));
  }
}

std::string priceLine(char kind, const std::string& code) {
  PriceListEntry e{kind, code, "Description               ", Amount::fromCents(100), Amount::fromCents(200), 3, 0};
  return formatPriceListLine(e) + "\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    StockFigures, StockPassesInTheFolderTest,
    testing::Values(
        FolderCase{"GeneratedShop", 11, "", "", false},
        FolderCase{"GeneratedShopWithAnOldSheet", 12, "", "", true},
        // Lines no count can be taken from, a code cut short, numbers too
        // wide for their columns, blanks that are tabs, a line with a code
        // the price list gets.
        FolderCase{"AwkwardStockLines", 13,
                   "junk\r\n$AB\r\n\r\n A00003 12345 7 8 9 1.00\r\n$E00040\t1\t2\t3\t4\t5.00\r\n"
                   " A00005  10       3 123456789012345 99999999999 12345678.99 0.00  |  1.00  0.00\r\n"
                   " WIDE01  10       3       20       100 12345678.99      0.00  |    3.99       0.00\r\n",
                   priceLine(' ', "WIDE01") + priceLine('$', "WIDE01") + "\r\n", true},
        // The copy cannot read a count: the run stops before the rebuild.
        FolderCase{"UnreadableSoldCount", 14, " A00002  10  x 3 4 1.00\r\n", "", false},
        // A stock count of an entry the price list holds: the rebuild stops.
        FolderCase{"UnreadableStockOfAnEntry", 15, " A00002  10  0 many 4 1.00\r\n", "", true},
        // Errors in lines far apart, which the rebuild may make on
        // different threads: the first in the price list's order is met.
        FolderCase{"FirstOfTwoRebuildErrors", 17, " A01900  10  0 many 4 1.00\r\n A00100  10  0 lots 4 1.00\r\n",
                   "", false},
        FolderCase{"FirstOfTwoCloseErrors", 18,
                   "$HUGE02   0  0 0 0 9223372036854.775807 0 |  0 0\r\n"
                   "$HUGE01   0  0 0 0 9223372036854.775807 0 |  0 0\r\n",
                   priceLine('$', "HUGE01"), true, priceLine('$', "HUGE02")},
        // An expense total the rebuild writes rounded to a cent beyond what
        // an amount holds: the close cannot read it back.
        FolderCase{"TotalTheCloseCannotRead", 16, "$HUGE01   0  0 0 0 9223372036854.775807 0 |  0 0\r\n",
                   priceLine('$', "HUGE01"), true}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zemlo
