/*
 * Checks the docket text byte for byte against expected strings, without a console or printer.
 * docketSettings supplies marker texts for the docket lines and filler-padded words, and
 * chequeAndCashSale supplies one set of figures; tests change the fields that matter to them.
 * Since the markers differ, an expected string shows which code and release were used and where
 * they stand. The stored filler counts toward a field's width, so padded words stand further left
 * than the plain words of the totals table.
 */
#include "docket_format.h"

#include <gtest/gtest.h>

namespace zemlo {
namespace {

std::string sp(int n) { return std::string(n, ' '); }
// Kept apart from sp so that expected strings tell padding stored in a word from blanks added by
// justification.
std::string ff(int n) { return std::string(n, kBlankFiller); }

// Settings whose docket lines are visible markers, so each code and
// release shows where it goes. Words are as read from a saved file: padded
// with the blank filler to their widths.
ShopSettings docketSettings(int width) {
  ShopSettings s;
  s.docketWidth = width;
  s.currencySign = "$ ";
  s.salespersonCode = {'A', 'B', 'C', 'D', 'E'};
  s.salespersonName = {"ANNA", "ELISABETH", "", "", ""};
  // Nine pairs in the order of DocketLineIndex, the text or code at the even index and its release
  // at the odd one. The loop below reads kDocketLineCount entries, so the list must be at least
  // that long.
  const char* lines[] = {"{N", "N}", "{A", "A}", "{P", "P}", "{C", "C}", "{W",
                         "W}", "{B", "B}", "{T", "T}", "{O", "O}", "{G", "G}"};
  for (int i = 0; i < kDocketLineCount; ++i) s.docketLines[i] = lines[i];
  // The order must follow DocketWordIndex, because the formatter picks words by that index.
  const char* words[] = {"TOTAL", "SUBTOTAL", "TAX", "ROUNDING", "CASH PAID", "CHANGE", "CREDIT TENDER",
                         "CHEQUE TENDER", "CASH TENDER", "CREDIT REFUND", "CHEQUE REFUND", "CASH REFUND",
                         "SERVED BY"};
  for (int i = 0; i < kDocketWordCount; ++i) {
    s.words[i] = words[i];
    // TOTAL gets three fillers to reach its width of 8. A width smaller than its word would hand
    // ff a negative count, which std::string takes as a huge one.
    s.words[i] += ff(kDocketWordWidths[i] - static_cast<int>(s.words[i].size()));
  }
  return s;
}

// The sale of two lines of 10.05 at 15 % tax: 23.10 paid by cheque 20.00
// and cash 5.00, change 1.90; served by A at 9:05 on 3 Feb 95.
DocketEndFigures chequeAndCashSale() {
  // The rounding is not set and stays zero although roundingOn is true, so the rounding line
  // prints 0.00.
  DocketEndFigures f;
  f.subtotal = Amount::fromCents(2010);
  f.tax = Amount::fromCents(300);
  f.due = Amount::fromCents(2310);
  f.cheque = Amount::fromCents(2000);
  f.cashReceived = Amount::fromCents(500);
  // Of the 5.00 handed over 1.90 goes back, leaving 3.10, which is also 23.10 less the cheque of
  // 20.00. The two cash figures differ so that printing the wrong one shows up.
  f.cash = Amount::fromCents(310);
  f.change = Amount::fromCents(190);
  f.chequeUsed = f.cashUsed = true;
  f.taxOn = f.roundingOn = true;
  f.salesperson = 'A';
  f.hour = 9;
  f.minuteText = "05";
  f.day = 3;
  f.monthName = "Feb";
  f.yearText = "95";
  return f;
}

// The article code comes last, on a line of its own and without its release.
TEST(DocketFormat, Header) {
  EXPECT_EQ(formatDocketHeader(docketSettings(40)), "\r\n\r\n{NN}\r\n{AA}\r\n{PP}\r\n{C\r\n");
}

// The same article shows its description when wide and its code when small. The expected sizes add
// two for CR LF.
TEST(DocketFormat, ArticleLineWideAndSmall) {
  const DocketArticle a{"Bread" + sp(21), "12    ", 3, Amount::fromCents(850), Amount::fromCents(2550)};
  const std::string wide = formatDocketArticle(docketSettings(40), a);
  EXPECT_EQ(wide, "Bread" + sp(21) + "    3  x       8.50      25.50\r\n");
  EXPECT_EQ(wide.size(), 56u + 2);
  EXPECT_EQ(formatDocketArticle(docketSettings(34), a), "12    " + sp(1) + "  3 x       8.50      25.50\r\n");
  // From width 34 to 37 the gap after the code grows from one blank to four, while the other
  // fields keep their widths.
  const std::string small37 = formatDocketArticle(docketSettings(37), a);
  EXPECT_EQ(small37, "12    " + sp(4) + "  3 x       8.50      25.50\r\n");
  EXPECT_EQ(small37.size(), 37u + 2);
}

// The rule carries the article code but no release. Pads of 0 and 3 give 24 and 27 dashes; the
// wide rule is fixed at 46.
TEST(DocketFormat, Separator) {
  EXPECT_EQ(formatDocketSeparator(docketSettings(40)), "{C" + std::string(46, '-') + "\r\n");
  EXPECT_EQ(formatDocketSeparator(docketSettings(34)), "{C" + std::string(24, '-') + "\r\n");
  EXPECT_EQ(formatDocketSeparator(docketSettings(37)), "{C" + std::string(27, '-') + "\r\n");
}

// The eight totals forms, with plain words so the columns are easy to read:
// subtotal 20.10, tax 3.00, rounding 0.00, amount due 23.10.
TEST(DocketFormat, TotalsForms) {
  // The expected lines are bare bodies; the loop below adds markers and line ends. The last row
  // shows that a small docket without tax and rounding puts the subtotal 20.10 beside the total
  // word, not the amount due.
  struct Case {
    int width;
    bool taxOn, roundingOn;
    std::vector<std::string> lines;
  } cases[] = {
      {40, true, true,
       {"   SUBTOTAL      $  20.10         TAX            $  3.00",
        "   ROUNDING       $  0.00         TOTAL         $  23.10"}},
      {40, true, false,
       {"   SUBTOTAL      $  20.10         TAX            $  3.00", sp(37) + "TOTAL      $  23.10"}},
      {40, false, true,
       {"   SUBTOTAL      $  20.10         ROUNDING       $  0.00", sp(34) + "TOTAL         $  23.10"}},
      {40, false, false, {sp(34) + "TOTAL         $  23.10"}},
      {37, true, true, {"SUBTOT   $  20.10      TAX    $  3.00", "ROUNDI $  0.00      TOTAL    $  23.10"}},
      {37, true, false, {"SUBTOT   $  20.10      TAX    $  3.00", sp(3) + sp(15) + "TOTAL      $  23.10"}},
      {37, false, true, {sp(3) + sp(16) + "TOTAL     $  20.10", "ROUNDI $  0.00      TOTAL    $  23.10"}},
      {34, false, false, {sp(16) + "TOTAL     $  20.10"}},
  };
  for (const Case& c : cases) {
    ShopSettings s = docketSettings(c.width);
    // Plain words replace the padded ones, so the whole justification shows as blanks in the
    // table.
    s.words[kWordTotal] = "TOTAL";
    s.words[kWordSubtotal] = "SUBTOTAL";
    s.words[kWordTax] = "TAX";
    s.words[kWordRounding] = "ROUNDING";
    DocketEndFigures f = chequeAndCashSale();
    f.taxOn = c.taxOn;
    f.roundingOn = c.roundingOn;
    std::string expected;
    for (const std::string& line : c.lines) {
      // Measures the table's own line, so a miscounted row is reported as such and not just as a
      // mismatch: 56 columns when wide, the docket width when small.
      EXPECT_EQ(line.size(), c.width > 39 ? 56u : static_cast<size_t>(c.width)) << line;
      expected += "{C" + line + "C}\r\n";
    }
    EXPECT_EQ(formatDocketTotals(s, f), expected) << c.width << c.taxOn << c.roundingOn;
  }
}

// Fixes the order of the five end parts. Cash reads 5.00, not the 3.10 kept, and the three bare
// line ends after the bottom lines come from pushOutLines.
TEST(DocketFormat, WideSaleEndByteForByte) {
  ShopSettings s = docketSettings(40);
  s.pushOutLines = 3;
  const std::string expected =
      "{C" + std::string(46, '-') + "\r\n" +
      "{CSUBTOTAL" + ff(3) + "      $  20.10      TAX" + ff(3) + "            $  3.00C}\r\n" +
      "{CROUNDING" + ff(3) + "       $  0.00      TOTAL" + ff(3) + "         $  23.10C}\r\n" +
      "{WCHEQUE TENDER" + ff(1) + sp(6) + "     $  20.00W}\r\n" +
      "{WCASH TENDER" + ff(3) + sp(6) + "      $  5.00W}\r\n" +
      "{WCHANGE" + ff(8) + sp(6) + "      $  1.90W}\r\n" +
      "{BSERVED BY" + ff(1) + "ANNA      at 9:05  3Feb95B}\r\n" +
      "{TT}\r\n{OO}\r\n{GG}\r\n" + "\r\n\r\n\r\n";
  EXPECT_EQ(formatDocketEnd(s, chequeAndCashSale()), expected);
}

// Width 36 has a pad of 2, hence 26 dashes and two blanks in the middle of the totals and tender
// lines.
TEST(DocketFormat, SmallSaleEndByteForByte) {
  ShopSettings s = docketSettings(36);
  DocketEndFigures f = chequeAndCashSale();
  f.taxOn = false;
  // A subtotal of 12.37 with a rounding of -0.02 gives 12.35 due, and equal cash leaves no change.
  // The text "$  -0.02" fills its field of eight, so it touches the cut word ROUNDI.
  f.subtotal = Amount::fromCents(1237);
  f.rounding = Amount::fromCents(-2);
  f.due = Amount::fromCents(1235);
  f.chequeUsed = false;
  f.cashReceived = Amount::fromCents(1235);
  f.change = Amount();
  // ELISABETH has nine letters, so no blanks are added before the time.
  f.salesperson = 'B';
  f.hour = 14;
  const std::string expected =
      "{C" + std::string(26, '-') + "\r\n" +
      "{C" + sp(2) + sp(13) + "TOTAL" + ff(3) + "     $  12.37C}\r\n" +
      "{CROUNDI" + "$  -0.02" + sp(2) + "TOTAL" + ff(3) + "    $  12.35C}\r\n" +
      "{WCASH TENDER" + ff(3) + sp(2) + "     $  12.35W}\r\n" +
      "{WCHANGE" + ff(8) + sp(2) + "      $  0.00W}\r\n" +
      "{BSERVED BY" + ff(1) + "ELISABETH 14:05  3Feb95B}\r\n" +
      "{TT}\r\n{OO}\r\n{GG}\r\n";
  EXPECT_EQ(formatDocketEnd(s, f), expected);
}

// The tenders print in the function's own order, and a used flag with a zero amount still gives a
// line.
TEST(DocketFormat, TendersPrintCreditChequeCashAndAlwaysChange) {
  const ShopSettings s = docketSettings(34);
  DocketEndFigures f;
  f.creditUsed = f.chequeUsed = f.cashUsed = true;  // cheque chosen, then left empty: 0.00
  f.credit = Amount::fromCents(100);
  f.cashReceived = Amount::fromCents(300);
  EXPECT_EQ(formatDocketTenders(s, f),
            "{WCREDIT TENDER" + ff(1) + "      $  1.00W}\r\n" + "{WCHEQUE TENDER" + ff(1) +
                "      $  0.00W}\r\n" + "{WCASH TENDER" + ff(3) + "      $  3.00W}\r\n" + "{WCHANGE" + ff(8) +
                "      $  0.00W}\r\n");
  // Fresh figures have no tender used, so a drawer-only transaction prints the change line alone.
  f = DocketEndFigures();
  f.kind = DocketKind::kDrawer;
  EXPECT_EQ(formatDocketTenders(s, f), "{WCHANGE" + ff(8) + "      $  0.00W}\r\n");
}

// A return reads cash, not cashReceived, which stays zero here; the negative amount keeps its
// sign.
TEST(DocketFormat, ReturnEndPrintsRefundsAndNoChange) {
  const ShopSettings s = docketSettings(40);
  DocketEndFigures f;
  f.kind = DocketKind::kReturn;
  f.cashUsed = true;
  f.cash = Amount::fromCents(-2470);
  EXPECT_EQ(formatDocketTenders(s, f), "{WCASH REFUND" + ff(3) + sp(6) + "    $  -24.70W}\r\n");
}

// The total line takes received and the paid-out line takes pettyCash, which are set alike here.
TEST(DocketFormat, PettyCashEnd) {
  const ShopSettings wide = docketSettings(40);
  DocketEndFigures f;
  f.kind = DocketKind::kPettyCash;
  f.received = f.pettyCash = Amount::fromCents(-1325);
  EXPECT_EQ(formatDocketTotals(wide, f), "{C" + sp(33) + "TOTAL" + ff(3) + "     $  -13.25C}\r\n");
  EXPECT_EQ(formatDocketTenders(wide, f), "{WCASH PAID" + ff(5) + sp(6) + "    $  -13.25W}\r\n");
  // Width 35 puts its one pad blank between the word and the 13 columns of the sum; the wide total
  // line has no pad there.
  EXPECT_EQ(formatDocketTotals(docketSettings(35), f), "{C" + sp(13) + "TOTAL" + ff(3) + sp(1) + "    $  -13.25C}\r\n");
}

// MAXIMILIAN has ten letters, so 9 - 10 is held at 0 blanks and the time moves one column to the
// right.
TEST(DocketFormat, ServedByWithUnknownKeyAndLongName) {
  ShopSettings s = docketSettings(40);
  DocketEndFigures f = chequeAndCashSale();
  f.salesperson = 'Z';  // no such code: an empty name and nine blanks
  EXPECT_EQ(formatServedBy(s, f), "{BSERVED BY" + ff(1) + sp(9) + " at 9:05  3Feb95B}\r\n");
  s.salespersonName[0] = "MAXIMILIAN";  // longer than 9: written whole
  f.salesperson = 'A';
  EXPECT_EQ(formatServedBy(s, f), "{BSERVED BY" + ff(1) + "MAXIMILIAN at 9:05  3Feb95B}\r\n");
}

}  // namespace
}  // namespace zemlo
