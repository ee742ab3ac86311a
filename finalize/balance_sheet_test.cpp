/*
 * Checks the period close two ways: in a temporary shop folder, where price list and journal go
 * through the stock rebuild before the close, and on plain strings handed to the formatter. The
 * folder tests need that order, since the close takes expense totals from the SOLD.EVC the rebuild
 * has just written. The string tests feed hand-made sheets and stock lines to reach duplicate,
 * short and very wide sheets. A second close starts from what the first one left, so column
 * alignment and carried counts are tested across periods.
 */
#include "balance_sheet.h"

#include <gtest/gtest.h>

#include "common/datafiles/journal.h"
#include "common/datafiles/price_list.h"
#include "common/testing/temp_directory.h"
#include "stock_figures.h"

namespace zemlo {
namespace {

std::string priceLine(char kind, const std::string& code, int64_t saleCents) {
  // The wholesale price is half the sale price in whole cents: 399 gives 199, which the stock file
  // shows as 1.99.
  PriceListEntry e{kind, code, "Description               ", Amount::fromCents(saleCents / 2),
                   Amount::fromCents(saleCents), 5, 0};
  return formatPriceListLine(e) + "\r\n";
}

std::string journalLine(char kind, const std::string& code, int quantity, int64_t cents) {
  // An expense is journalled with quantity 0; multiplying by 1 then keeps its amount, so -1250
  // stays -12.50 instead of becoming zero.
  JournalItem r{kind, code, quantity, {}, Amount::fromCents(cents), Amount::fromCents(cents),
                Amount::fromCents(cents * (quantity ? quantity : 1)), 11, 0};
  return formatJournalItem(r) + "\r\n";
}

// The total is set to the cash alone although the cheques are always 10.00, so the expected TOTAL
// row shows that the sheet copies the total it is given and does not add up the rows above it.
DayTotals takings(int64_t cashCents, int64_t taxCents) {
  DayTotals t;
  t.cashTakings = t.totalTakings = Amount::fromCents(cashCents);
  t.chequeTakings = Amount::fromCents(1000);
  t.taxTotal = Amount::fromCents(taxCents);
  return t;
}

// Two periods of a shop: the register's journal, finalize's stock rebuild,
// then the close. Between them RENT leaves the price list and TEL joins it.
TEST(BalanceSheetTest, FirstAndSecondCloseWithACategoryAddedAndOneDropped) {
  TemporaryDirectory shop;
  shop.write("PRICELST.EVC", priceLine(' ', "ABC123", 399) + priceLine('$', "GAS   ", 0) + priceLine('$', "RENT  ", 0));
  shop.write("RESULT.EVC", journalLine('A', "ABC123", 2, 399) + journalLine('$', "GAS   ", 0, -1250) +
                               journalLine('$', "RENT  ", 0, -10000));
  rebuildStockFile(true, shop.path());
  // The date is day, month, year: {3, 2, 1995} heads the column Feb.95.
  ASSERT_TRUE(updateBalanceSheet(takings(123450, 11223), {3, 2, 1995}, shop.path()));
  EXPECT_EQ(shop.read("BALANCE.EVC"),
            "BAL-SHEET  Feb.95\r\n"
            "CASHTO    1234.50\r\n"
            "CHEQUE      10.00\r\n"
            "CREDIT       0.00\r\n"
            "TAXTOT     112.23\r\n"
            "TOTAL     1234.50\r\n"
            "GAS        -12.50\r\n"
            "RENT      -100.00\r\n");
  // Two sold at 1.99 and 3.99 give 3.98 and 7.98. The close leaves an article's figures as the
  // rebuild wrote them and sets only the expense lines to zero.
  const std::string article = " ABC123   5       2       -2         2    1.99      3.98  |    3.99       7.98\r\n";
  EXPECT_EQ(shop.read("SOLD.EVC"),
            article +
            "$GAS      5       0        0         0    0.00         0  |       0          0\r\n"
            "$RENT     5       0        0         0    0.00         0  |       0          0\r\n");
  EXPECT_FALSE(shop.exists("SOLD.$$$"));

  // TEL is put before GAS so that the new sheet must follow the stock file's order, not the old
  // sheet's. TEL has no old row and is padded from the old TOTAL row: 17 characters less 8 is 9,
  // which gives 11 blanks after the code, the width of one column.
  shop.write("PRICELST.EVC", priceLine(' ', "ABC123", 399) + priceLine('$', "TEL   ", 0) + priceLine('$', "GAS   ", 0));
  shop.write("RESULT.EVC", journalLine('$', "GAS   ", 0, -750) + journalLine('$', "TEL   ", 0, -2000));
  rebuildStockFile(true, shop.path());
  ASSERT_TRUE(updateBalanceSheet(takings(9900, 0), {3, 3, 1995}, shop.path()));
  EXPECT_EQ(shop.read("BALANCE.EVC"),
            "BAL-SHEET  Feb.95     Mar.95\r\n"
            "CASHTO    1234.50      99.00\r\n"
            "CHEQUE      10.00      10.00\r\n"
            "CREDIT       0.00       0.00\r\n"
            "TAXTOT     112.23       0.00\r\n"
            "TOTAL     1234.50      99.00\r\n"
            "TEL                   -20.00\r\n"
            "GAS        -12.50      -7.50\r\n");
  // ABC123 has no journal line this time, so its sold count drops to 0 while the -2 carries over
  // from the previous SOLD.EVC.
  EXPECT_EQ(shop.read("SOLD.EVC"),
            " ABC123   5       0       -2         2    1.99      0.00  |    3.99       0.00\r\n"
            "$TEL      5       0        0         0    0.00         0  |       0          0\r\n"
            "$GAS      5       0        0         0    0.00         0  |       0          0\r\n");
  EXPECT_FALSE(shop.exists("SOLD.$$$"));
  // The sheet's working copy is written only when there is an old sheet, so this second close is
  // the first that could leave one behind.
  EXPECT_FALSE(shop.exists("BALANCE.$$$"));
}

TEST(BalanceSheetTest, WithoutAStockFileNothingChanges) {
  TemporaryDirectory shop;
  shop.write("BALANCE.EVC", "BAL-SHEET  Feb.95\r\n");
  EXPECT_FALSE(updateBalanceSheet({}, {3, 3, 1995}, shop.path()));
  EXPECT_EQ(shop.read("BALANCE.EVC"), "BAL-SHEET  Feb.95\r\n");
}

struct SheetCase {
  const char* name;
  std::string oldSheet;
  std::string stock;
  std::string expected;
};

class BalanceRowsTest : public testing::TestWithParam<SheetCase> {};

// The totals are all zero, so the five fixed rows gain 0.00 and only the expense rows vary with
// the case.
TEST_P(BalanceRowsTest, RowsOfTheNewColumn) {
  const SheetCase& c = GetParam();
  EXPECT_EQ(formatBalanceUpdate(&c.oldSheet, c.stock, {}, {9, 9, 2005}).balanceSheet, c.expected);
}

// The close takes the expense total from the wholesale price column, here -5.00.
const std::string kGas = "$GAS      0       0        0         0   -5.00         0  |       0          0\r\n";
const std::string kOneClose =
    "BAL-SHEET  Feb.95\r\nCASHTO       1.00\r\nCHEQUE       0.00\r\nCREDIT       0.00\r\nTAXTOT       0.00\r\n"
    "TOTAL        1.00\r\nGAS         -1.00\r\n";

// In the first case the row after GAS is past the end, so the second lookup goes back through the
// label table to the same row. In the last, the missing TOTAL row has length 0 and the padding
// comes out negative: GAS gets a single blank before its 11-character value, and the absent fixed
// rows hold the value alone, without a label.
INSTANTIATE_TEST_SUITE_P(
    Closes, BalanceRowsTest,
    testing::Values(
        SheetCase{"SameCodeTwiceCopiesTheOldRowTwice", kOneClose, kGas + kGas,
                  "BAL-SHEET  Feb.95     Sep.05\r\nCASHTO       1.00       0.00\r\nCHEQUE       0.00       0.00\r\n"
                  "CREDIT       0.00       0.00\r\nTAXTOT       0.00       0.00\r\nTOTAL        1.00       0.00\r\n"
                  "GAS         -1.00      -5.00\r\nGAS         -1.00      -5.00\r\n"},
        SheetCase{"ALabelTwiceInTheOldSheetTakesItsFirstRow", kOneClose + "GAS         -2.00\r\n", kGas,
                  "BAL-SHEET  Feb.95     Sep.05\r\nCASHTO       1.00       0.00\r\nCHEQUE       0.00       0.00\r\n"
                  "CREDIT       0.00       0.00\r\nTAXTOT       0.00       0.00\r\nTOTAL        1.00       0.00\r\n"
                  "GAS         -1.00      -5.00\r\n"},
        SheetCase{"ShortOldSheetGivesEmptyRowsAndNoPadding", "BAL-SHEET  Feb.95\r\nCASHTO       1.00\r\n", kGas,
                  "BAL-SHEET  Feb.95     Sep.05\r\nCASHTO       1.00       0.00\r\n       0.00\r\n       0.00\r\n"
                  "       0.00\r\n       0.00\r\nGAS          -5.00\r\n"}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

TEST(BalanceSheetTest, GrowsPastTwentyTwoColumnsWithoutLosingOne) {
  std::string sheet, stock = kGas;
  for (int close = 1; close <= 25; ++close) {
    DayTotals t;
    t.cashTakings = Amount::fromInteger(close);
    // Only the first close has no old sheet; each later one extends the sheet the previous one
    // returned.
    BalanceUpdate update = formatBalanceUpdate(close == 1 ? nullptr : &sheet, stock, t, {1, 1, 1995});
    sheet = update.balanceSheet;
    stock = kGas;  // the next period's expenses
  }
  std::vector<std::string> rows;
  for (size_t start = 0; start < sheet.size();) {
    size_t end = sheet.find("\r\n", start);
    rows.push_back(sheet.substr(start, end - start));
    start = end + 2;
  }
  // The heading, five fixed rows and GAS make seven.
  ASSERT_EQ(rows.size(), 7u);
  for (const std::string& row : rows) EXPECT_EQ(row.size(), 6u + 25 * 11) << row.substr(0, 6);
  EXPECT_EQ(rows[1].substr(6, 11), "       1.00");
  // Column n starts at 6 + (n - 1) * 11, so the 25th starts at 270 and runs to the end of the row.
  EXPECT_EQ(rows[1].substr(6 + 24 * 11), "      25.00");
}

// A line cut short inside its code: the rewritten line still gives the code
// six columns, so that the next close reads its counts as counts.
TEST(BalanceSheetTest, AShortCodeKeepsItsColumnsForTheNextClose) {
  const std::string stock = "$AB\r\n";
  BalanceUpdate first = formatBalanceUpdate(nullptr, stock, {}, {3, 2, 1995});
  EXPECT_EQ(first.stockFile, "$AB    "
                             "   0       0        0         0    0.00\r\n");
  BalanceUpdate second = formatBalanceUpdate(&first.balanceSheet, first.stockFile, {}, {3, 3, 1995});
  // Closing an already closed file must give the same bytes; a code written narrower would shift
  // the counts into the code's columns.
  EXPECT_EQ(second.stockFile, first.stockFile);
}

}  // namespace
}  // namespace zemlo
