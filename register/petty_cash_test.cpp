// The PETTY CASH SCREEN typed key by key: the expense records, the total
// record's received field, the list and the docket in both widths.
#include <gtest/gtest.h>

#include "common/console/scripted_terminal.h"
#include "sale_loop.h"
#include "sale_screen.h"
#include "sale_test_support.h"
#include "side_screens.h"

namespace zemlo {
namespace {

std::string sp(int n) { return std::string(n, ' '); }
Amount cents(int64_t c) { return Amount::fromCents(c); }

const std::string kCleaning = "Cleaning materials" + sp(8);

class PettyCashTest : public SaleScreenTest {
 protected:
  PettyCashTest() {
    scripted.clock.current = DateTime{2000, 1, 1, 9, 5, 0};
    PriceListEntry clean = article("CLEAN", "Cleaning materials", 0);
    clean.kind = '$';
    writeWorkingPriceList({article("BREAD", "Bread", 1005), clean});
  }
  void useDocketWidth(int width) {
    ShopSettings settings = saleSettings();
    settings.docketWidth = width;
    useSettings(settings);
  }
  // The three expenses of 10.00, 2.50 and 0.75, then the transaction end.
  void payThreeExpenses() {
    keys("clean\r10\ry" "y" "clean\r2.50\ry" "y" "clean\r0.75\ry" "n");
    runPettyCashScreen(state);
    ASSERT_TRUE(state.pettyDone);
    endTransaction(state, DocketKind::kPettyCash);
  }
  static std::string expense(const char* code, Amount wholesale, Amount sale, int64_t amountCents) {
    return formatJournalItem(JournalItem{'$', code, 0, wholesale, sale, sale, cents(amountCents), 9, 5}) + "\r\n";
  }
};

TEST_F(PettyCashTest, ThreeExpensesInTheJournalAndTheTotalRecord) {
  payThreeExpenses();
  EXPECT_EQ(journal(), expense("CLEAN ", Amount(), Amount(), -1000) + expense("CLEAN ", Amount(), Amount(), -250) +
                           expense("CLEAN ", Amount(), Amount(), -75) +
                           "# Total*      0.00      0.00      0.00      0.00        0.00      -13.25    0.00 \r\n");
  EXPECT_EQ(state.takings.pettyCash, cents(-1325));
  EXPECT_TRUE(state.pettyDone);
}

TEST_F(PettyCashTest, ListLinesAndTotalExpense) {
  payThreeExpenses();
  EXPECT_EQ(text(13, 15, 47), sp(7) + kCleaning + "     $  -10.00");
  EXPECT_EQ(text(13, 17, 47), sp(7) + kCleaning + "      $  -0.75");
  EXPECT_EQ(text(20, 18, 40), std::string(40, '\xC4'));
  EXPECT_EQ(text(20, 19, 40), "TOTAL EXPENSE           =      $  -13.25");
  EXPECT_EQ(colourAt(20, 19), makeAttr(kGreen, kRed));
}

// The title box stands on the frame's top line; back on the sale form that
// line is the frame again, in its colours, and the header clock stays.
TEST_F(PettyCashTest, SaleFormAfterwardsHasTheFrameTopLineAgain) {
  drawSaleScreen(state);
  const std::string clock = text(59, 1, 20);
  keys("clean\r10\ry" "n");
  runPettyCashScreen(state);
  ASSERT_TRUE(state.pettyDone);
  EXPECT_EQ(text(2, 1, 57), "\xC9" + std::string(56, '\xCD'));
  EXPECT_EQ(colourAt(23, 1), makeAttr(kBlue, kWhite));
  EXPECT_EQ(colourAt(53, 1), makeAttr(kBlue, kWhite));
  EXPECT_EQ(text(59, 1, 20), clock);
}

TEST_F(PettyCashTest, WideDocket) {
  payThreeExpenses();
  const std::string line = "CLEAN " + sp(5) + kCleaning + sp(10);
  EXPECT_EQ(scripted.printer.output, line + "$  -10.00\r\n" + line + " $  -2.50\r\n" + line + " $  -0.75\r\n" +
                                         std::string(46, '-') + "\r\n" + sp(36) + "TOTAL" + "     $  -13.25\r\n" +
                                         "     CASH PAID" + sp(6) + "    $  -13.25\r\n" +
                                         " SERVED BYAnne      at 9:05  1Jan00\r\n" + "\r\n\r\n\r\n");
}

TEST_F(PettyCashTest, SmallDocket) {
  useDocketWidth(36);
  payThreeExpenses();
  const std::string line = "Cleaning materials" + sp(5) + sp(3);
  EXPECT_EQ(scripted.printer.output, line + "  $  -10.00\r\n" + line + "   $  -2.50\r\n" + line + "   $  -0.75\r\n" +
                                         std::string(26, '-') + "\r\n" + sp(16) + "TOTAL" + sp(2) + "    $  -13.25\r\n" +
                                         "     CASH PAID" + sp(2) + "    $  -13.25\r\n" +
                                         " SERVED BYAnne       9:05  1Jan00\r\n" + "\r\n\r\n\r\n");
}

// An unknown code leads to "Another Expense"; an article code is taken as
// an expense with its own description and prices.
TEST_F(PettyCashTest, UnknownCodeAndArticleCode) {
  keys("xyz\r");
  EXPECT_THROW(runPettyCashScreen(state), ScriptExhausted);
  EXPECT_EQ(text(42, 6, 27), "    CODE  NOT  FOUND !     ");
  EXPECT_EQ(colourAt(42, 6), makeAttr(kRed, kWhite));
  keys("xyz\r" "y" "bread\r5\ry" "n");
  runPettyCashScreen(state);
  EXPECT_EQ(journal(), expense("BREAD ", cents(502), cents(1005), -500));
  EXPECT_FALSE(priceListHeldOpen());
}

TEST_F(PettyCashTest, LeftAtTheFirstCodeWritesAZeroTotal) {
  keys("\x1b" "n");
  runPettyCashScreen(state);
  endTransaction(state, DocketKind::kPettyCash);
  EXPECT_EQ(journal(), "# Total*      0.00      0.00      0.00      0.00        0.00        0.00    0.00 \r\n");
  EXPECT_NE(scripted.printer.output.find("     CASH PAID" + sp(6) + "      $  0.00\r\n"), std::string::npos);
}

// From the sixth expense on, the newest line is written on the sixth list
// line and the older ones move up; the seventh pushes the first out.
TEST_F(PettyCashTest, ListScrollsFromTheSixthLine) {
  for (int i = 1; i <= 7; ++i) keys("clean\r" + std::to_string(i) + "\ry" + (i < 7 ? "y" : "n"));
  runPettyCashScreen(state);
  EXPECT_EQ(text(52, 14, 8), "$  -2.00");
  EXPECT_EQ(text(52, 19, 8), "$  -7.00");
  EXPECT_EQ(text(20, 21, 13), "TOTAL EXPENSE");
}

}  // namespace
}  // namespace zemlo
