/*
 * Runs the docket functions on a register state with scripted keys and a printer whose output is
 * recorded. The tests follow the figures from the sale into the docket text, in particular the
 * subtotal worked out by docketEndFigures, and check what printDocketEnd resets afterwards.
 * Settings, price list and keys are put in place before the register functions that depend on them
 * run.
 */
#include "docket.h"

#include <gtest/gtest.h>

#include "article_entry.h"
#include "sale_test_support.h"
#include "settle_sale.h"

namespace zemlo {
namespace {

std::string sp(int n) { return std::string(n, ' '); }

class DocketTest : public SaleScreenTest {
 protected:
  DocketTest() {
    // One article at 10.05 is enough for the tests; the fixed date below appears as 3Feb95 in the
    // served-by line.
    writeWorkingPriceList({article("BREAD", "Bread", 1005)});
    DateTexts& date = scripted.console.dateTexts;
    date.day = 3;
    date.monthName = "Feb";
    date.yearText = "95";
  }
};

// Two lines of 10.05 at 15 % tax, paid by cheque 20.00, a refused credit
// of 5.00 and cash 5.00: the whole docket as the printer receives it.
TEST_F(DocketTest, SaleFromTheFirstLineToTheEnd) {
  // Y1 confirms an article and gives quantity 1, once for each of the two; then come cheque 20,
  // credit 5 and cash 5. The docket still lists credit first, as its order does not follow the
  // keys.
  keys("Y1\rY1\rQ20\rT5\rC5\r");
  printDocketHeader(state);
  // enterArticle gets the article line printed itself, so the test does not call printDocketLine.
  enterArticle(state, "BREAD ");
  enterArticle(state, "BREAD ");
  settleSale(state);
  printDocketEnd(state, DocketKind::kSale);
  const std::string article = "Bread" + sp(21) + "    1  x      10.05      10.05\r\n";
  EXPECT_EQ(scripted.printer.output,
            "\r\n\r\n\r\n\r\n\r\n\r\n" + article + article + std::string(46, '-') + "\r\n" +
                "   SUBTOTAL      $  20.10         TAX            $  3.00\r\n" +
                "   ROUNDING       $  0.00         TOTAL         $  23.10\r\n" +
                " CREDIT TENDER" + sp(6) + "      $  0.00\r\n" +   // chosen, refused: 0.00
                " CHEQUE TENDER" + sp(6) + "     $  20.00\r\n" +
                "   CASH TENDER" + sp(6) + "      $  5.00\r\n" +   // before the change
                "        CHANGE" + sp(6) + "      $  1.90\r\n" +
                " SERVED BYAnne      at 9:05  3Feb95\r\n" + "\r\n\r\n\r\n");
  EXPECT_EQ(state.sale.cashReceived, Amount());
}

TEST_F(DocketTest, SubtotalOfTheTotalsBlock) {
  SaleState& sale = state.sale;
  sale.subtotal = Amount::fromCents(1230);  // amount due after the payment
  sale.totalWithTax = Amount::fromCents(1234);
  sale.saleRounding = Amount::fromCents(-4);
  // A sale takes totalWithTax less the tax, here 12.34 - 0.00; the rounding plays no part.
  EXPECT_EQ(docketEndFigures(state, DocketKind::kSale).subtotal, Amount::fromCents(1234));
  // A return: the refund total of -11.55 with a tax of -1.51 and a
  // rounding of 0.01 was -10.05 before tax and rounding.
  sale.subtotal = Amount::fromCents(-1155);
  sale.saleTax = Amount::fromCents(-151);
  sale.saleRounding = Amount::fromCents(1);
  state.returnDone = true;
  // Amount due less rounding less tax: -11.55 - 0.01 + 1.51 = -10.05.
  const DocketEndFigures f = docketEndFigures(state, DocketKind::kReturn);
  EXPECT_EQ(f.subtotal, Amount::fromCents(-1005));
  EXPECT_EQ(f.kind, DocketKind::kReturn);
  printDocketEnd(state, DocketKind::kReturn);
  EXPECT_FALSE(state.returnDone);
}

TEST_F(DocketTest, DrawerOnlyPrintsZeroTotalsAndChange) {
  ShopSettings settings = saleSettings();
  settings.taxRate = Amount();
  settings.roundingCode = ' ';
  settings.docketWidth = 34;
  settings.pushOutLines = 2;
  useSettings(settings);
  // Without tax and rounding a single total line is left. The last five line ends are three empty
  // bottom lines and two from pushOutLines.
  printDocketEnd(state, DocketKind::kDrawer);
  EXPECT_EQ(scripted.printer.output, std::string(24, '-') + "\r\n" + sp(16) + "TOTAL" + "      $  0.00\r\n" +
                                         "        CHANGE      $  0.00\r\n" + " SERVED BYAnne       9:05  3Feb95\r\n" +
                                         "\r\n\r\n\r\n" + "\r\n\r\n");
}

}  // namespace
}  // namespace zemlo
