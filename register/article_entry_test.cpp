/*
 * Drives article entry as a cashier would: a test queues keys, calls enterArticle and then reads
 * the screen, the tones, the docket, the journal and the state. The constructor of
 * ArticleEntryTest writes a price list, and a test that needs other articles writes its own. Codes
 * are passed with blanks up to six characters. The queued keys have to cover the whole path,
 * including the N that leaves the confirmation after a cancelled quantity.
 */
#include "article_entry.h"

#include <gtest/gtest.h>

#include "common/datafiles/journal.h"
#include "sale_test_support.h"

namespace zemlo {
namespace {

std::string sp(int n) { return std::string(n, ' '); }
Amount cents(int64_t c) { return Amount::fromCents(c); }

class ArticleEntryTest : public SaleScreenTest {
 protected:
  ArticleEntryTest() {
    // BREAD stands twice with different prices, so a lookup that took the second entry would show
    // in the amounts.
    writeWorkingPriceList({article("BREAD", "Bread", 1005), article("BREAD", "Second bread", 1),
                           article("SOAP", "Soap", 999, 20, 4), article("BIG", "Boat", 999'999'999),
                           article("12", "Twelve", 250)});
  }
  std::string journalItem(const std::string& code, int quantity, Amount wholesale, Amount sale, Amount unit,
                          Amount line) {
    return formatJournalItem(JournalItem{'A', code, quantity, wholesale, sale, unit, line, 9, 5}) + "\r\n";
  }
};

TEST_F(ArticleEntryTest, BooksAConfirmedLine) {
  keys("Y1\r");
  enterArticle(state, "BREAD ");
  EXPECT_EQ(text(9, 7, 26), "Bread" + sp(21));  // the first of two BREAD entries wins
  EXPECT_EQ(count(kHighToneHz), 1);
  EXPECT_EQ(text(35, 9, 1), "Y");
  EXPECT_EQ(text(33, 11, 3), "  1");
  EXPECT_EQ(text(4, 15, 72),
            " Bread" + sp(21) + "  1 X    $  10.05 =     $  10.05 +    $  1.50");
  EXPECT_EQ(colourAt(4, 15), makeAttr(kGreen, kBlack));
  EXPECT_EQ(state.sale.subtotal, cents(1005));
  EXPECT_EQ(state.sale.saleTax, cents(150));
  EXPECT_TRUE(state.saleInProgress);
  EXPECT_FALSE(priceListHeldOpen());
  EXPECT_EQ(scripted.printer.output, "Bread" + sp(21) + "    1  x      10.05      10.05\r\n");
  EXPECT_EQ(journal(), journalItem("BREAD ", 1, cents(502), cents(1005), cents(1005), cents(1005)));
}

TEST_F(ArticleEntryTest, TwoLinesOfTenFiveHaveATaxOfThree) {
  keys("Y1\rY1\r");
  enterArticle(state, "BREAD ");
  enterArticle(state, "BREAD ");
  EXPECT_EQ(state.sale.subtotal, cents(2010));
  // Twice the 1.50 that one line of 10.05 gives in the test above.
  EXPECT_EQ(state.sale.saleTax, cents(300));
  EXPECT_EQ(state.sale.listRow, 3);
}

TEST_F(ArticleEntryTest, UnknownAndExpenseCodesAreRefused) {
  // This list takes the place of the fixture's; the kind '$' is what makes CLEAN an expense.
  writeWorkingPriceList({article("BREAD", "Bread", 1005), [] {
                           PriceListEntry e = article("CLEAN", "Cleaning", 0);
                           e.kind = '$';
                           return e;
                         }()});
  enterArticle(state, "XYZ   ");
  EXPECT_EQ(text(9, 7, 27), " Code not found us > NEW < ");
  enterArticle(state, "bread ");  // codes compare byte for byte
  EXPECT_EQ(text(9, 7, 27), " Code not found us > NEW < ");
  enterArticle(state, "CLEAN ");
  EXPECT_EQ(text(9, 7, 27), "Is an EXPENSE use > PETTY <");
  EXPECT_EQ(colourAt(9, 7), makeAttr(kFieldBackground, kRed));
  // One low tone for each of the three refusals, and no high tone, since showArticle is not
  // reached.
  EXPECT_EQ(count(kLowToneHz), 3);
  EXPECT_EQ(count(kHighToneHz), 0);
  EXPECT_FALSE(state.saleInProgress);
  EXPECT_EQ(journal(), "");
}

TEST_F(ArticleEntryTest, ShortCodesMatchWithTheirBlanks) {
  // E confirms like Y, at the full price: 2 x 2.50 = 5.00.
  keys("E2\r");
  enterArticle(state, "12    ");
  EXPECT_EQ(state.sale.subtotal, cents(500));
}

// The confirmation keys and the unit price they give a 9.99 article.
struct ConfirmCase {
  const char* keys;
  int64_t unitCents;
};

class ConfirmKeyTest : public ArticleEntryTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmKeyTest, ChoosesThePrice) {
  writeWorkingPriceList({article("SOAP", "Soap", 999)});
  keys(GetParam().keys);
  // Queued behind the confirmation keys, so it answers the quantity prompt.
  keys("1\r");
  enterArticle(state, "SOAP  ");
  EXPECT_EQ(state.sale.unitPrice, cents(GetParam().unitCents));
  EXPECT_EQ(state.sale.subtotal, cents(GetParam().unitCents));
}

// The discount is cut to whole cents before it is taken off: L gives 999 - 99 = 900, not 899.1.
// The keys become part of the test name, so they must stay letters or digits.
INSTANTIATE_TEST_SUITE_P(Keys, ConfirmKeyTest,
                         ::testing::Values(ConfirmCase{"Y", 999}, ConfirmCase{"e", 999},
                                           ConfirmCase{"L", 900},  // 99.9: 0.99 off
                                           ConfirmCase{"m", 850},  // 149.85: 1.49 off
                                           ConfirmCase{"H", 800},  // 199.8: 1.99 off
                                           ConfirmCase{"xY", 999}),  // x is refused first
                         [](const auto& info) { return std::string("Keys_") + info.param.keys; });

TEST_F(ArticleEntryTest, NoOrEscapeAtTheConfirmationBooksNothing) {
  // Escape arrives as the byte 0x1b; unlike N, it ends the confirmation through entryCancelled.
  for (const char* answer : {"N", "\x1b"}) {
    keys(answer);
    enterArticle(state, "BREAD ");
    EXPECT_FALSE(state.saleInProgress) << answer;
    EXPECT_FALSE(priceListHeldOpen());
  }
  EXPECT_EQ(state.sale.subtotal, Amount());
  EXPECT_EQ(journal(), "");
}

TEST_F(ArticleEntryTest, EmptyQuantityAsksForTheSameArticleAgain) {
  // Enter alone cancels the quantity and the article is shown again; the N is needed to leave the
  // second confirmation.
  keys("Y\rN");
  enterArticle(state, "BREAD ");
  EXPECT_EQ(count(kHighToneHz), 2);  // shown a second time
  EXPECT_EQ(text(33, 11, 3), sp(3));
  EXPECT_EQ(colourAt(33, 11), makeAttr(kFieldBackground, kBlack));
  EXPECT_FALSE(state.saleInProgress);
  EXPECT_EQ(journal(), "");
}

TEST_F(ArticleEntryTest, QuantityOf1000IsAskedAgain) {
  // 1000 is refused inside the quantity prompt, without going back to the confirmation, so no
  // second Y is queued before the 2.
  keys("Y1000\r2\r");
  enterArticle(state, "BREAD ");
  EXPECT_EQ(state.sale.quantity, 2);
  EXPECT_EQ(state.sale.subtotal, cents(2010));
  EXPECT_GE(count(kLowToneHz), 1);
}

TEST_F(ArticleEntryTest, QuantityZeroShowsTheLineButBooksNothing) {
  keys("Y0\r");
  enterArticle(state, "BREAD ");
  EXPECT_EQ(text(4, 15, 72), " Bread" + sp(21) + "  0 X    $  10.05 =      $  0.00 +    $  0.00");
  // The line went onto the screen list, so a sale is under way although nothing was booked.
  EXPECT_TRUE(state.saleInProgress);
  EXPECT_EQ(state.sale.subtotal, Amount());
  EXPECT_EQ(state.sale.saleTax, Amount());
  EXPECT_EQ(scripted.printer.output, "");
  EXPECT_EQ(journal(), "");
}

TEST_F(ArticleEntryTest, LineAboveTheLimitIsRefused) {
  // 2 x 9,999,999.99 is too much for one line, so the entry is cancelled and N leaves the repeated
  // confirmation.
  keys("Y2\rN");
  enterArticle(state, "BIG   ");
  EXPECT_EQ(text(62, 3, 10), "No.to long");
  EXPECT_EQ(colourAt(62, 3), makeAttr(kRed, kWhite));
  EXPECT_EQ(count(kHighToneHz), 2);  // back to the confirmation
  EXPECT_FALSE(state.saleInProgress);
  EXPECT_EQ(journal(), "");
}

TEST_F(ArticleEntryTest, TheFifthLineScrollsTheList) {
  for (int q = 1; q <= 4; ++q) keys("Y" + std::to_string(q) + "\r");
  for (int q = 1; q <= 4; ++q) enterArticle(state, "BREAD ");
  // Rows 15 to 18 take the first four lines, and row 14 stays blank until the list scrolls. Column
  // 31 holds the quantity, which is used here to tell the lines apart.
  EXPECT_EQ(text(3, 14, 76), sp(76));
  EXPECT_EQ(text(31, 18, 3), "  4");
  keys("Y5\rY6\r");
  enterArticle(state, "BREAD ");
  EXPECT_EQ(text(31, 14, 3), "  1");
  EXPECT_EQ(text(31, 18, 3), "  5");
  EXPECT_EQ(text(3, 19, 76), sp(76));
  // listRow stops at 5: from the fifth line on the list moves up by one and the new line goes to
  // row 18.
  EXPECT_EQ(state.sale.listRow, 5);
  enterArticle(state, "BREAD ");
  EXPECT_EQ(text(31, 14, 3), "  2");
  EXPECT_EQ(text(31, 18, 3), "  6");
  EXPECT_EQ(text(3, 19, 76), sp(76));
}

TEST_F(ArticleEntryTest, TaxOffLineForm) {
  ShopSettings settings = saleSettings();
  settings.taxRate = Amount();
  useSettings(settings);
  keys("Y3\r");
  enterArticle(state, "BREAD ");
  // 3 x 10.05 = 30.15; with a tax rate of zero the line has its own layout without the tax column.
  EXPECT_EQ(text(4, 15, 68), sp(5) + "Bread" + sp(21) + "   3  X      $  10.05 =      $  30.15");
  EXPECT_EQ(state.sale.saleTax, Amount());
}

TEST_F(ArticleEntryTest, PrinterNotReadyStillBooks) {
  scripted.printer.statusByte = 0x10;
  keys("Y1\r");
  enterArticle(state, "BREAD ");
  EXPECT_EQ(scripted.printer.output, "");
  EXPECT_NE(journal(), "");
}

struct StockCase {
  int64_t minMax, stock, factor;
  const char* message;  // nullptr: no warning
};

class LowStockTest : public SaleScreenTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(LowStockTest, WarnsAtOrBelowTheThreshold) {
  const StockCase& c = GetParam();
  ShopSettings settings = saleSettings();
  settings.lowStockFactor = static_cast<int>(c.factor);
  useSettings(settings);
  writeWorkingPriceList({article("SOAP", "Soap", 999, c.minMax, c.stock)});
  // N leaves after the article was shown once, so the message stays on the screen and its tone
  // counts once.
  keys("N");
  enterArticle(state, "SOAP  ");
  if (c.message) {
    EXPECT_EQ(text(9, 7, 26), c.message);
    EXPECT_EQ(colourAt(9, 7), makeAttr(kFieldBackground, kRed));
    EXPECT_EQ(count(kLowToneHz), 1);
  } else {
    EXPECT_EQ(text(9, 7, 26), "Soap" + sp(22));
    EXPECT_EQ(count(kLowToneHz), 0);
  }
}

// The thresholds fit minMax x 10 / factor, cut to a whole number: 20 x 10 / 50 = 4 warns at stock
// 4 but not at 5, and 9999 x 10 / 50 = 1999.8 gives 1999. Factor 0 gives no warning even with
// nothing in stock.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, LowStockTest,
    ::testing::Values(StockCase{20, 4, 50, " SOAP   Low STOCK   20   4"}, StockCase{20, 5, 50, nullptr},
                      StockCase{20, 20, 10, " SOAP   Low STOCK   20  20"}, StockCase{20, 0, 0, nullptr},
                      // Beyond 16 bits: 5000 x 10 is computed exactly.
                      StockCase{5000, 4999, 10, " SOAP   Low STOCK 50005000"},
                      StockCase{9999, 1999, 50, " SOAP   Low STOCK 99991999"},
                      StockCase{9999, 2000, 50, nullptr}),
    [](const auto& info) {
      const StockCase& c = info.param;
      return "MinMax" + std::to_string(c.minMax) + "Stock" + std::to_string(c.stock) + "Factor" +
             std::to_string(c.factor);
    });

}  // namespace
}  // namespace zemlo
