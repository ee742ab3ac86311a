/*
 * Tests the stock file rebuild in three ways. A table of small cases compares
 * formatRebuiltStockFile with the exact text expected; generated shops compare it with
 * literalRebuild on the same input, for the output and for the first error met; the last test runs
 * readPreviousStock and then rebuildStockFile on files in a temporary folder. The helpers at the
 * top build price list and journal lines with the program's own formatters, while stock lines
 * written out by hand pin the column layout.
 */
#include "stock_figures.h"

#include <gtest/gtest.h>

#include "common/testing/finalize_shop_generator.h"
#include "common/testing/literal_stock_rebuild.h"
#include "common/datafiles/journal.h"
#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

// The code is passed on as given, so callers fill it up to six characters themselves, as in "GAS"
// with three blanks.
std::string priceLine(char kind, const std::string& code, int64_t wholesaleCents, int64_t saleCents, int64_t minMax) {
  PriceListEntry e{kind, code, "Description               ", Amount::fromCents(wholesaleCents),
                   Amount::fromCents(saleCents), minMax, 0};
  return formatPriceListLine(e) + "\r\n";
}

// The total is price times quantity, so a return given as -1 at -399 records a total of +3.99. The
// expected stock figures follow the quantity and the price list's prices, not this total.
std::string sale(char kind, const std::string& code, int quantity, int64_t priceCents) {
  JournalItem r{kind, code, quantity, Amount::fromCents(priceCents), Amount::fromCents(priceCents),
                Amount::fromCents(priceCents), Amount::fromCents(priceCents * quantity), 10, 15};
  return formatJournalItem(r) + "\r\n";
}

// Callers give the expense as a positive number and it is recorded negative: 1250 becomes -12.50,
// which takes an expense total of -30.00 to -42.50.
std::string expense(const std::string& code, int64_t cents) {
  JournalItem r{'$', code, 0, {}, {}, {}, Amount::fromCents(-cents), 10, 15};
  return formatJournalItem(r) + "\r\n";
}

const std::string kArticle = priceLine(' ', "ABC123", 250, 399, 10);
const std::string kPetrol = priceLine('$', "GAS   ", 0, 0, 0);
// Before the bar: minimum 10, none sold in the last run, stock 20, 100 sold to date, wholesale
// price 2.50 and the value sold at it. After the bar: sale price 3.99 and the value sold at that.
const std::string kOldArticle = " ABC123  10       0       20       100    2.50      0.00  |    3.99       0.00\r\n";

struct RebuildCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores, or GoogleTest rejects it.
  const char* name;
  std::string priceList;
  // No value means that there is no stock file at all; the test then passes a null pointer instead
  // of an empty text.
  std::optional<std::string> stockCopy;
  std::string journal;
  bool stockKeeping;
  std::string expected;
};

class RebuildTest : public testing::TestWithParam<RebuildCase> {};

TEST_P(RebuildTest, WritesOneLinePerPriceListLine) {
  const RebuildCase& c = GetParam();
  const std::string* copy = c.stockCopy ? &*c.stockCopy : nullptr;
  EXPECT_EQ(formatRebuiltStockFile(c.priceList, copy, c.journal, c.stockKeeping), c.expected);
}

// In the first case 3 + 2 - 1 = 4 are sold: the stock goes from 20 to 16, the sold to date from
// 100 to 104, and the values are 4 x 2.50 = 10.00 and 4 x 3.99 = 15.96. The last run's sold count
// and values are replaced, while stock and sold to date carry on. Different old lines for one code
// add their sold to date, 100 + 11 = 111, but the last line gives the stock. Without an old line
// the stock starts at 0 and may go negative, as in 0 - 3 = -3.
INSTANTIATE_TEST_SUITE_P(
    StockFigures, RebuildTest,
    testing::Values(
        RebuildCase{"SoldFiveReturnedOne", kArticle, kOldArticle,
                    sale('A', "ABC123", 3, 399) + sale('B', "ABC123", 2, 399) + sale('@', "ABC123", -1, -399), true,
                    " ABC123  10       4       16       104    2.50     10.00  |    3.99      15.96\r\n"},
        RebuildCase{"StockKeepingOffWritesStockZero", kArticle, kOldArticle, sale('A', "ABC123", 2, 399), false,
                    " ABC123  10       2        0       102    2.50      5.00  |    3.99       7.98\r\n"},
        RebuildCase{"CodeRecordedTwiceTakesTheLaterStockAndBothSoldCounts", kArticle,
                    kOldArticle + " ABC123  10       0        7        11    2.50      0.00  |    3.99       0.00\r\n",
                    "", true, " ABC123  10       0        7       111    2.50      0.00  |    3.99       0.00\r\n"},
        RebuildCase{"CodeTwiceInThePriceListGetsTwoEqualLines", kArticle + kArticle, kOldArticle, "", true,
                    " ABC123  10       0       20       100    2.50      0.00  |    3.99       0.00\r\n"
                    " ABC123  10       0       20       100    2.50      0.00  |    3.99       0.00\r\n"},
        // The two equal lines the run before wrote for a code standing twice
        // in the price list hold one count between them, not two.
        RebuildCase{"CodeTwiceInThePriceListKeepsItsSoldToDateOverRuns", kArticle + kArticle,
                    kOldArticle + kOldArticle, sale('A', "ABC123", 1, 399), true,
                    " ABC123  10       1       19       101    2.50      2.50  |    3.99       3.99\r\n"
                    " ABC123  10       1       19       101    2.50      2.50  |    3.99       3.99\r\n"},
        // An equal line after a different one still counts once.
        RebuildCase{"EqualStockLinesApartCountOnce", kArticle,
                    kOldArticle + " ABC123  10       0        7        11    2.50      0.00  |    3.99       0.00\r\n" +
                        kOldArticle,
                    "", true, " ABC123  10       0       20       111    2.50      0.00  |    3.99       0.00\r\n"},
        RebuildCase{"SalesOfACodeOutsideThePriceListReachNoLine", kArticle, kOldArticle,
                    sale('A', "NEW001", 3, 100), true, kOldArticle},
        RebuildCase{"ExpenseTotalGrowsByTheRunsExpenses", kPetrol,
                    "$GAS      0       0        0         0  -30.00         0  |       0          0\r\n",
                    expense("GAS   ", 1250), true,
                    "$GAS      0       0        0         0  -42.50         0  |       0          0\r\n"},
        RebuildCase{"ExpenseWithoutStockLineHasOnlyThisRunsExpenses", kPetrol, std::nullopt,
                    expense("GAS   ", 1250) + expense("GAS   ", 750), true,
                    "$GAS      0       0        0         0  -20.00         0  |       0          0\r\n"},
        RebuildCase{"NewExpenseStartsFromItsRecordedPrice", kPetrol,
                    formatStockRecordLine('$', "GAS   ", 0, 0, Amount::fromCents(500), Amount::fromCents(500)) + "\r\n",
                    expense("GAS   ", 1250), true,
                    "$GAS      0       0        0         0   -7.50         0  |       0          0\r\n"},
        RebuildCase{"OtherKindIsWrittenAsArticle", priceLine('x', "ODD001", 100, 200, 1), std::nullopt, "", true,
                    " ODD001   1       0        0         0    1.00      0.00  |    2.00       0.00\r\n"},
        RebuildCase{"NoStockFileStartsFromNothing", kArticle, std::nullopt, sale('A', "ABC123", 3, 399), true,
                    " ABC123  10       3       -3         3    2.50      7.50  |    3.99      11.97\r\n"},
        // A blank price list line keeps its place with a stock line of the
        // full layout: its code is six blanks, so the counts stand in their
        // columns for the next start-up and the period close.
        RebuildCase{"BlankPriceListLineGetsAFullLine", kArticle + "\r\n" + kArticle, kOldArticle, "", true,
                    kOldArticle +
                        "          0       0        0         0    0.00      0.00  |    0.00       0.00\r\n" +
                        kOldArticle},
        RebuildCase{"MillionWholesalePriceIsReadWhole", priceLine(' ', "BIG001", 100000000, 150000000, 2),
                    std::nullopt, sale('A', "BIG001", 1, 150000000), true,
                    " BIG001   2       1       -1         1 1000000.00 1000000.00  |1500000.00 1500000.00\r\n"}),
    [](const testing::TestParamInfo<RebuildCase>& info) { return std::string(info.param.name); });

struct ShopCase {
  size_t entries;
  size_t journalLines;
  unsigned seed;
  bool stockKeeping;
};

class LinearMatchesLiteralTest : public testing::TestWithParam<ShopCase> {};

// Three comparisons for each shop: with its own stock file, with the first run's result as the old
// stock, and with no stock file.
TEST_P(LinearMatchesLiteralTest, OnTwoRunsOfAGeneratedShop) {
  const ShopCase& c = GetParam();
  GeneratedShop shop = generateFinalizeShop(c.entries, c.journalLines, c.seed, true);
  std::string copy = formatStockCopy(shop.stockFile);
  std::string first = formatRebuiltStockFile(shop.priceList, &copy, shop.journal, c.stockKeeping);
  // Stops here on a difference, because the second run is built on this result.
  ASSERT_EQ(first, literalRebuild(shop.priceList, &copy, shop.journal, c.stockKeeping));
  // The same journal is applied once more to the new stock lines, so errors in carrying stock and
  // sold to date from run to run show up.
  std::string second = formatStockCopy(first);
  EXPECT_EQ(formatRebuiltStockFile(shop.priceList, &second, shop.journal, c.stockKeeping),
            literalRebuild(shop.priceList, &second, shop.journal, c.stockKeeping));
  EXPECT_EQ(formatRebuiltStockFile(shop.priceList, nullptr, shop.journal, c.stockKeeping),
            literalRebuild(shop.priceList, nullptr, shop.journal, c.stockKeeping));
}

// The last shop asks for 2000 journal lines on only 5 entries, so many sales gather on each code;
// the third runs with stock keeping off.
INSTANTIATE_TEST_SUITE_P(GeneratedShops, LinearMatchesLiteralTest,
                         testing::Values(ShopCase{60, 400, 1, true}, ShopCase{300, 3000, 2, true},
                                         ShopCase{300, 3000, 3, false}, ShopCase{5, 2000, 4, true}));

// The error a run meets first: the one of the earliest price list entry whose
// price line, stock lines or journal lines hold an unreadable number.
TEST(LinearMatchesLiteralTest, MeetsTheSameFirstError) {
  GeneratedShop shop = generateFinalizeShop(100, 800, 5, false);
  shop.journal += "A A00040        x\r\n";   // a late entry's bad journal line
  std::string copy = formatStockCopy(shop.stockFile) + " A00030  10 nine\r\n";  // an earlier one's bad stock line
  shop.journal += "A NOSUCH     many\r\n";  // a code no entry asks for
  // The plus turns the lambda into a plain function pointer, so that both rebuilds have one type
  // and can stand in the same list. The wrapper drops the counter, which literalRebuild is not
  // given.
  for (auto rebuild : {formatRebuiltStockFile, +[](std::string_view p, const std::string* s, std::string_view j,
                                                   bool k, const EntryCounter&) { return literalRebuild(p, s, j, k); }}) {
    try {
      // A call through a function pointer has no default arguments, so the empty counter must be
      // written out.
      rebuild(shop.priceList, &copy, shop.journal, true, {});
      ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.file(), "SOLD.$$$");
      EXPECT_EQ(e.line(), 101);
    }
  }
}

// New figures of an entry too large to hold (the journal's quantity times
// the price, the old stock less the quantity) name the entry's price list
// line, never a wrapped count.
TEST(StockFigureRangeTest, FiguresTooLargeToHoldNameTheEntry) {
  // The journal's own prices are zero, so the amount that grows too large can only come from this
  // quantity times the price list's prices.
  const std::string huge = "A ABC123 100000000000000 0.00 0.00 0.00 0.00 10:15\r\n";
  // Taking the 10^18 of the next journal line from this stock of -9 x 10^18 gives -10^19, below
  // the smallest 64-bit integer, about -9.22 x 10^18.
  const std::string low = " ABC123  10       0 -9000000000000000000  100    2.50      0.00  |    3.99       0.00\r\n";
  const std::string billion = "A ABC123 1000000000000000000 0.00 0.00 0.00 0.00 10:15\r\n";
  const struct {
    const char* name;
    std::optional<std::string> stockCopy;
    std::string journal;
  } cases[] = {{"quantity times price", std::nullopt, huge}, {"stock less quantity", low, billion}};
  for (const auto& c : cases) {
    const std::string* copy = c.stockCopy ? &*c.stockCopy : nullptr;
    try {
      formatRebuiltStockFile(kPetrol + kArticle, copy, c.journal, true);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const RuntimeError& e) {
      EXPECT_STREQ(e.what(), "Runtime error 106 in PRICELST.EVC line 2") << c.name;
    }
  }
}

// The old line's 9 sold, 22.50 and 35.91 must give way to this run's single sale, while stock goes
// from 20 to 19 and sold to date from 100 to 101.
TEST(StockFilePassesTest, CopyAndRebuildInTheShopFolder) {
  TemporaryDirectory shop;
  shop.write("PRICELST.EVC", kArticle + kPetrol);
  shop.write("SOLD.EVC", " ABC123  10       9       20       100    2.50     22.50  |    3.99      35.91\r\n");
  shop.write("RESULT.EVC", sale('A', "ABC123", 1, 399) + expense("GAS   ", 100));
  std::vector<int64_t> counts;
  const std::string before = shop.read("SOLD.EVC");
  // Must come before the rebuild, which replaces the file that this reads.
  const std::optional<StockFileIndex> previous = readPreviousStock(shop.path());
  EXPECT_EQ(shop.read("SOLD.EVC"), before);  // until the rebuild replaces it
  EXPECT_FALSE(shop.exists("SOLD.$$$"));
  rebuildStockFile(previous, true, nullptr, shop.path(), [&](int64_t n) { counts.push_back(n); });
  EXPECT_FALSE(shop.exists("SOLD.$$$"));
  EXPECT_EQ(shop.read("SOLD.EVC"),
            " ABC123  10       1       19       101    2.50      2.50  |    3.99       3.99\r\n"
            "$GAS      0       0        0         0   -1.00         0  |       0          0\r\n");
  // The counter is called once for each price list line, expense lines included, with the number
  // done so far.
  EXPECT_EQ(counts, (std::vector<int64_t>{1, 2}));
}

}  // namespace
}  // namespace zemlo
