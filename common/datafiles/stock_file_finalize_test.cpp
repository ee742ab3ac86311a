#include "stock_file_finalize.h"

#include <gtest/gtest.h>

#include "price_list_finalize.h"

namespace zemlo {
namespace {

StockEntry article() {
  StockEntry e;
  e.code = "ABC123";
  e.minMaxStock = 10;
  e.soldThisPeriod = 4;
  e.stock = 16;
  e.soldToDate = 104;
  e.wholesalePrice = Amount::fromCents(250);
  e.periodValueWholesale = Amount::fromCents(1000);
  e.salePrice = Amount::fromCents(399);
  e.periodValueSale = Amount::fromCents(1596);
  return e;
}

TEST(FinalizeStockLineTest, ArticleAndExpenseLinesKeepTheirColumns) {
  EXPECT_EQ(formatFinalizeStockLine(article()),
            " ABC123  10       4       16       104    2.50     10.00  |    3.99      15.96");
  StockEntry expense;
  expense.kind = '$';
  expense.code = "GAS   ";
  expense.wholesalePrice = Amount::fromCents(-4250);
  EXPECT_EQ(formatFinalizeStockLine(expense),
            "$GAS      0       0        0         0  -42.50         0  |       0          0");
  StockEntry negative = article();
  negative.stock = -3;
  negative.soldThisPeriod = 0;
  negative.periodValueWholesale = negative.periodValueSale = Amount::fromMicros(-1);  // rounds to zero
  EXPECT_EQ(formatFinalizeStockLine(negative),
            " ABC123  10       0       -3       104    2.50      0.00  |    3.99       0.00");
}

// Every amount column is written as the writer writes it with two
// decimals: whole cents, halves rounded away from zero, the ends of the range.
TEST(FinalizeStockLineTest, AmountsAreWrittenAsTheWriterRoundsThem) {
  for (int64_t micros : {int64_t(0), int64_t(-1), int64_t(-5000), int64_t(5000), int64_t(-4999), int64_t(10000),
                         int64_t(-990000), int64_t(123456780000), int64_t(1234567), INT64_MAX, INT64_MIN,
                         INT64_MIN + 10000 * 922}) {
    StockEntry e = article();
    e.wholesalePrice = e.periodValueWholesale = e.salePrice = e.periodValueSale = Amount::fromMicros(micros);
    const Amount a = Amount::fromMicros(micros);
    DataWriter w;
    w.text(" ABC123  10       4       16       104").character(' ').amount(a, 2, 7).character(' ').amount(a, 2, 9);
    w.text("  |").amount(a, 2, 8).character(' ').amount(a, 2, 10);
    EXPECT_EQ(formatFinalizeStockLine(e), w.bytes()) << micros;
  }
}

TEST(FinalizeStockLineTest, LargeCountsWidenTheirFieldsAndStayReadable) {
  StockEntry e = article();
  e.soldToDate = 12345678901;
  std::string line = formatFinalizeStockLine(e) + "\r\n";
  DataLines lines(line, kStockFile);
  ASSERT_TRUE(lines.next());
  EXPECT_EQ(readStockCloseLine(lines).entry.soldToDate, 12345678901);
}

TEST(StockCopyTest, ResetsSoldThisPeriodInBothLineForms) {
  std::string record = formatStockRecordLine(' ', "ABC123", 10, 20, Amount::fromCents(250), Amount::fromCents(399));
  std::string finalize = formatFinalizeStockLine(article());
  std::string copy = formatStockCopy(record + "\r\n" + finalize + "\r\n");
  EXPECT_EQ(copy, record + "\r\n" +
                      " ABC123  10       0       16       104    2.50     10.00  |    3.99      15.96\r\n");
  EXPECT_THROW(formatStockCopy(" ABC123  10    four\r\n"), RuntimeError);
}

TEST(StockFileIndexTest, LastLineGivesStockAndAmountAndAllLinesSoldToDate) {
  std::string copy = formatFinalizeStockLine(article()) + "\r\n" +
                     formatStockRecordLine(' ', "ABC123", 5, 30, Amount::fromCents(260), Amount::fromCents(400)) +
                     "\r\n" + formatStockRecordLine(' ', "OTHER ", 5, 7, Amount::fromCents(1), Amount::fromCents(2)) +
                     "\r\n" + "$BAD     0       0    oops\r\n";
  StockFileIndex index(copy);
  EXPECT_EQ(index.previousFor("ABC123"), (PreviousStock{30, 104, Amount::fromCents(260)}));
  EXPECT_EQ(index.previousFor("NOSUCH"), PreviousStock{});
  try {
    index.previousFor("BAD   ");
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.file(), "SOLD.$$$");
    EXPECT_EQ(e.line(), 4);
  }
}

TEST(StockCloseLineTest, ClearsExpenseTotalsAndKeepsArticleLines) {
  StockEntry expense;
  expense.kind = '$';
  expense.code = "GAS   ";
  expense.soldToDate = 3;
  expense.wholesalePrice = Amount::fromCents(-4250);
  std::string bytes = formatFinalizeStockLine(expense) + "\r\n" + formatFinalizeStockLine(article()) + "\r\n" +
                      "xODD    1       2        3         4    1.00 rest\r\n";
  DataLines lines(bytes, kStockFile);
  std::vector<std::string> out;
  while (lines.next()) out.push_back(formatStockCloseLine(readStockCloseLine(lines)));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], "$GAS      0       0        0         3    0.00         0  |       0          0");
  EXPECT_EQ(out[1], formatFinalizeStockLine(article()));
  EXPECT_EQ(out[2], " ODD      1       2        3         4    1.00 rest");
}

// The numbers are read whole from column 35 on: a wholesale price of a
// million, which RECORD writes from column 36, and a hand-written price
// that starts right after the description, in column 35, as the register
// reads it.
TEST(FinalizePriceListTest, ReadsNumbersWholeFromColumn35) {
  PriceListEntry statue{' ', "BIG001", "Golden statue             ", Amount::fromInteger(1000000),
                        Amount::fromInteger(1500000), 2, 0};
  PriceListEntry petrol{'$', "GAS   ", "Petrol                    ", Amount::fromCents(1250),
                        Amount::fromCents(1300), 0, 0};
  std::string bytes = formatPriceListLine(statue) + "\r\n" + formatPriceListLine(petrol) + "\r\n" + " SHORT\r\n" +
                      " WINE   Red wine 750ml" + std::string(12, ' ') + "15.00 22.99 6\r\n";
  ASSERT_EQ(bytes.find("15.00") - bytes.find(" WINE"), 34u);  // column 35
  DataLines lines(bytes, kPriceListFile);
  ASSERT_TRUE(lines.next());
  PriceListEntry big = readFinalizePriceListLine(lines);
  EXPECT_EQ(big.code, "BIG001");
  EXPECT_EQ(big.wholesalePrice, Amount::fromInteger(1000000));
  EXPECT_EQ(big.salePrice, Amount::fromInteger(1500000));
  EXPECT_EQ(big.minMaxStock, 2);
  ASSERT_TRUE(lines.next());
  PriceListEntry gas = readFinalizePriceListLine(lines);
  EXPECT_TRUE(gas.isExpense());
  EXPECT_EQ(gas.wholesalePrice, Amount::fromCents(1250));
  ASSERT_TRUE(lines.next());
  PriceListEntry shortLine = readFinalizePriceListLine(lines);  // numbers missing: 0, not the next line's
  EXPECT_EQ(shortLine.code, "SHORT ");
  EXPECT_EQ(shortLine.minMaxStock, 0);
  ASSERT_TRUE(lines.next());
  PriceListEntry wine = readFinalizePriceListLine(lines);
  EXPECT_EQ(wine.code, "WINE  ");
  EXPECT_EQ(wine.wholesalePrice, Amount::fromCents(1500));
  EXPECT_EQ(wine.salePrice, Amount::fromCents(2299));
  EXPECT_EQ(wine.minMaxStock, 6);
  EXPECT_FALSE(lines.next());
}

// An entry the close reads back as written closes into its own line (an
// expense's total at 0.00) and keeps its code and total: the same bytes
// and figures as writing the line, reading it and rewriting it.
TEST(StockCloseOfAnEntryTest, MatchesTheLineReadAndRewritten) {
  constexpr int64_t kMax = INT64_MAX, kMin = INT64_MIN;
  auto entry = [](char kind, const char* code, int64_t count, Amount price) {
    return StockEntry{kind, code, count, count, count, count, price, price, price, price};
  };
  const Amount topCents = Amount::fromCents(kMax / 10000);
  const struct {
    StockEntry entry;
    bool asWritten;
  } cases[] = {
      {entry(' ', "ABC123", 5, Amount::fromCents(250)), true},
      {entry('$', "GAS   ", 0, Amount::fromCents(-4250)), true},
      {entry(' ', "WIDE01", 123456789012, Amount::fromCents(123456789)), true},
      {entry(' ', "TOP001", kMax, topCents), true},
      {entry('$', "LOW001", kMin, -topCents), true},
      {entry('x', "ODD001", -1, Amount()), true},
      {entry(' ', "SUB001", 1, Amount::parse("1.005").value()), false},
      {entry('$', "SUB002", 1, Amount::parse("9223372036854.775807").value()), false},
      {entry(' ', "AB", 1, Amount::fromCents(100)), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.code);
    EXPECT_EQ(closesAsWritten(c.entry), c.asWritten);
    if (!c.asWritten) continue;
    const std::string written = formatFinalizeStockLine(c.entry);
    DataLines lines(written, kStockFile);
    ASSERT_TRUE(lines.next());
    const StockCloseLine read = readStockCloseLine(lines);
    DataWriter direct;
    writeFinalizeStockCloseLine(direct, c.entry);
    EXPECT_EQ(direct.bytes(), formatStockCloseLine(read));
    EXPECT_EQ(read.entry.code, c.entry.code);
    EXPECT_EQ(read.entry.wholesalePrice, c.entry.wholesalePrice);
  }
}

}  // namespace
}  // namespace zemlo
