// The NEW ARTICLES SCREEN through the sale loop's command: an article
// typed in, confirmed with a discount and sold through the quantity entry.
#include <gtest/gtest.h>

#include "common/console/scripted_terminal.h"
#include "sale_test_support.h"
#include "transaction_commands.h"

namespace zemlo {
namespace {

Amount cents(int64_t c) { return Amount::fromCents(c); }

class NewArticleTest : public SaleScreenTest {
 protected:
  // BREAD is listed at 10.05; a new article typed with that code keeps
  // the typed prices.
  NewArticleTest() { writeWorkingPriceList({article("BREAD", "Bread", 1005)}); }
};

TEST_F(NewArticleTest, SoldWithTheLowDiscountAtTheTypedPrice) {
  keys("bread roll\r" "bread\r" "6\r" "12.50\r" "l" "2\r");
  EXPECT_EQ(dispatchCode(state, "NEW   ").outcome, CodeOutcome::kBackToCodePrompt);
  EXPECT_EQ(journal(), formatJournalItem(JournalItem{'A', "BREAD ", 2, cents(600), cents(1250), cents(1125),
                                                     cents(2250), 9, 5}) + "\r\n");
  EXPECT_EQ(state.sale.subtotal, cents(2250));
  EXPECT_TRUE(state.saleInProgress && state.newArticleMode);
  EXPECT_EQ(text(30, 5, 6), "BREAD ");
  EXPECT_EQ(text(9, 7, 26), "Bread roll" + std::string(16, ' '));
  EXPECT_EQ(text(35, 9, 1), "L");
  EXPECT_EQ(scripted.printer.output, "Bread roll" + std::string(17, ' ') + "   2  x      11.25      22.50\r\n");
  EXPECT_FALSE(directory.exists(kPriceListFile));
}

// A cancelled quantity draws the screen afresh and asks for a new article;
// the next one is sold.
TEST_F(NewArticleTest, CancelledQuantityStartsTheScreenAgain) {
  keys("cake\r" "cake\r" "1\r" "2\r" "y" "\r");
  keys("bun\r" "bun\r" "0.10\r" "0.40\r" "e" "3\r");
  dispatchCode(state, "NEW   ");
  EXPECT_EQ(journal(), formatJournalItem(JournalItem{'A', "BUN   ", 3, cents(10), cents(40), cents(40),
                                                     cents(120), 9, 5}) + "\r\n");
}

TEST_F(NewArticleTest, ScreenAfterACancelledQuantity) {
  keys("cake\r" "cake\r" "1\r" "2\r" "y" "\r");
  EXPECT_THROW(dispatchCode(state, "NEW   "), ScriptExhausted);
  EXPECT_EQ(text(27, 3, 27), "    NEW ARTICLES SCREEN    ");
  EXPECT_EQ(text(40, 6, 26), std::string(26, ' '));
  EXPECT_EQ(text(55, 8, 10), std::string(10, ' '));
}

// The code goes into the journal: a line end or the end-of-file mark in it
// would split the record or hide the rest of the day from finalize.
TEST_F(NewArticleTest, CodeThatWouldBreakTheJournalIsAskedAgain) {
  keys("bread roll\r" "bre\x1a\r" "bread\r" "6\r" "12.50\r" "l" "2\r");
  dispatchCode(state, "NEW   ");
  EXPECT_EQ(journal(), formatJournalItem(JournalItem{'A', "BREAD ", 2, cents(600), cents(1250), cents(1125),
                                                     cents(2250), 9, 5}) + "\r\n");
  EXPECT_EQ(count(kLowToneHz), 1);
}

// A negative price, with a negative quantity, booked a positive line with
// goods coming back: refused with a low tone and asked again.
TEST_F(NewArticleTest, NegativePricesAreAskedAgain) {
  keys("bread roll\r" "bread\r" "-6\r" "6\r" "-12.50\r" "12.50\r" "l" "2\r");
  dispatchCode(state, "NEW   ");
  EXPECT_EQ(journal(), formatJournalItem(JournalItem{'A', "BREAD ", 2, cents(600), cents(1250), cents(1125),
                                                     cents(2250), 9, 5}) + "\r\n");
  EXPECT_EQ(count(kLowToneHz), 2);
}

}  // namespace
}  // namespace zemlo
