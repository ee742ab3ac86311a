/*
 * Plays key scripts through settleSale and checks the screen, the tones and the sums left in
 * state.sale. Most tests start from a subtotal of 20.10 and 3.00 tax, so 23.10 is due, and vary
 * the tenders: short, exact, exceeding, negative, empty or mistyped. Scripts that stop before the
 * sale is paid end in ScriptExhausted, which lets a test look at the screen between two rounds.
 * The parameterised tests at the end pay one fixed sum under the four combinations of tax and
 * rounding and compare the printed totals.
 */
#include "settle_sale.h"

#include <gtest/gtest.h>

#include "common/console/scripted_terminal.h"
#include "common/testing/screen_picture.h"
#include "sale_test_support.h"

namespace zemlo {
namespace {

std::string sp(int n) { return std::string(n, ' '); }
// A horizontal line as the screen holds it, one \xC4 byte for each column.
std::string rule(int n) { return std::string(n, '\xC4'); }
Amount cents(int64_t c) { return Amount::fromCents(c); }

// Sets the sale's figures directly instead of booking articles, so the tests depend on the payment
// alone.
class SettleSaleTest : public SaleScreenTest {
 protected:
  // Two booked lines of 10.05 at 15 % tax.
  SettleSaleTest() {
    state.sale.subtotal = cents(2010);
    state.sale.saleTax = cents(300);
    state.sale.listRow = 3;
  }
  // Runs the payment until the key script runs out.
  void settleUntilKeysRunOut() { EXPECT_THROW(settleSale(state), ScriptExhausted); }
};

// Of the 23.10 due, the 20.00 cheque leaves 3.10 open. Credit of 5.00 would pass the total and is
// refused; cash of 5.00 may pass it and gives 1.90 change. The status line still shows the last
// amount prompt, as nothing clears it after the payment.
TEST_F(SettleSaleTest, ChequeThenRefusedCreditThenCashWithChange) {
  keys("Q20\rT5\rC5\r");
  EXPECT_TRUE(settleSale(state));
  EXPECT_EQ(shownScreen(scripted.console.screen()), screenPicture(R"(


                                                                  23.10

                                                                      C

                                                                   5.00

                                                                  25.00

          This Sale is    *  O K  *                                1.90

                   Please enter the amount received and <─┘.



    ────────────────────────────────────────────────────────────────────────
                        SUBTOTAL        =       $  20.10
                        TAX IS          =        $  3.00
                        TOTAL and TAX   =       $  23.10
                        ROUNDING        =        $  0.00
                        TOTAL           =       $  23.10
)"));
  // The picture compares characters only, so the colour of the OK box is checked here.
  EXPECT_EQ(colourAt(27, 11), makeAttr(kGreen, kWhite));
  const SaleState& sale = state.sale;
  EXPECT_EQ(sale.subtotal, cents(2310));
  EXPECT_EQ(sale.totalWithTax, cents(2310));
  EXPECT_EQ(sale.saleRounding, Amount());
  EXPECT_EQ(sale.cheque, cents(2000));
  EXPECT_EQ(sale.credit, Amount());
  EXPECT_EQ(sale.cashReceived, cents(500));
  // The cash that stays in the till: 5.00 handed over less 1.90 change.
  EXPECT_EQ(sale.cash, cents(310));
  EXPECT_EQ(sale.received, cents(2500));
  EXPECT_EQ(sale.change, cents(190));
  // Credit counts as used although its amount was refused, because the mark is set as soon as the
  // tender is chosen.
  EXPECT_TRUE(sale.chequeUsed && sale.creditUsed && sale.cashUsed);
}

// The script ends at the tender prompt after the refusal. The message is still there because it is
// wiped only when the next tender is chosen, and the sums still hold just the cheque's 20.00.
TEST_F(SettleSaleTest, CreditPastTheTotalIsRefused) {
  keys("Q20\rT5\r");
  settleUntilKeysRunOut();
  EXPECT_EQ(text(9, 7, 26), "Payment is exceeding total");
  EXPECT_EQ(colourAt(9, 7), makeAttr(kFieldBackground, kRed));
  EXPECT_EQ(text(3, 13, 50), sp(25) + "Please enter C or Q or T.");
  EXPECT_EQ(state.sale.credit, Amount());
  EXPECT_EQ(state.sale.received, cents(2000));
}

TEST_F(SettleSaleTest, ShortfallThenExactCheque) {
  keys("C20\r");
  settleUntilKeysRunOut();
  EXPECT_EQ(text(9, 11, 18), "   S H O R T   >  ");
  // 20.00 less 23.10, right-aligned in nine columns.
  EXPECT_EQ(text(27, 11, 9), "    -3.10");
  EXPECT_EQ(colourAt(27, 11), makeAttr(kFieldBackground, kRed));
}

// Cash of 20.00 and a cheque of 3.10 make exactly 23.10, so the sale is paid with the change field
// left blank.
TEST_F(SettleSaleTest, ExactPaymentLeavesNoChange) {
  keys("C20\rQ3.10\r");
  settleSale(state);
  EXPECT_EQ(text(62, 11, 10), sp(10));
  EXPECT_EQ(text(27, 11, 9), "*  O K  *");
  EXPECT_EQ(state.sale.change, Amount());
  EXPECT_EQ(state.sale.cash, cents(2000));
  EXPECT_EQ(state.sale.cheque, cents(310));
  // The cheque's sum-received field is cleared light grey as a whole,
  // its last column included, not left in the entry colour.
  for (int column = 62; column <= 72; ++column)
    EXPECT_EQ(colourAt(column, 7), makeAttr(kFieldBackground, kBlack)) << column;
}

// A cheque of 30.00 alone passes the total and books nothing. The same sum in cash is accepted:
// 6.90 goes back as change and 23.10 is kept.
TEST_F(SettleSaleTest, ChequeOverTheTotalThenCash) {
  keys("Q30\rC30\r");
  settleSale(state);
  EXPECT_EQ(state.sale.cheque, Amount());
  EXPECT_EQ(state.sale.change, cents(690));
  EXPECT_EQ(state.sale.cash, cents(2310));
}

TEST_F(SettleSaleTest, RefusedKeysAndAmountsAreAskedAgain) {
  keys("X");
  scripted.terminal.pushExtended(81);  // PgDn: its scan code is "Q"
  keys("c10000000\r");                 // over the limit: asked again for cash
  keys("abc\r");                       // not a number: asked again
  keys("9999999.99\r");
  settleSale(state);
  // One tone each for X, PgDn, the amount over the limit and "abc". The last two sound within the
  // field reader, as readTenderAmount adds no tone for an entry error.
  EXPECT_EQ(count(kLowToneHz), 4);
  // Had PgDn's scan code been taken for "Q", the cheque would be marked as used.
  EXPECT_FALSE(state.sale.chequeUsed);
  EXPECT_EQ(state.sale.cashReceived, cents(999'999'999));
  EXPECT_EQ(state.sale.change, cents(999'999'999 - 2310));
}

// A negative tender would let cheque and credit pass the total (and the
// change grow), or take cash off the till: it is refused and asked again.
TEST_F(SettleSaleTest, NegativeTendersAreRefused) {
  // After -5 the prompt stays with the cheque, so 30 is read as a cheque amount too. It passes
  // 23.10 and leads back to the tender prompt.
  keys("Q-5\r" "30\r");    // cheque -5, then a cheque over the total
  // The empty line leaves the credit entry, so the following C is read as a tender key.
  keys("T-100\r" "\r");     // credit -100, then nothing
  keys("C-1\r" "23.10\r");
  settleSale(state);
  EXPECT_EQ(count(kLowToneHz), 5);  // three negative amounts, the exceeding cheque, the empty line
  EXPECT_EQ(state.sale.cheque, Amount());
  EXPECT_EQ(state.sale.credit, Amount());
  EXPECT_EQ(state.sale.cash, cents(2310));
  EXPECT_EQ(state.sale.received, cents(2310));
}

TEST_F(SettleSaleTest, EmptyAmountGoesBackToTheTenderPrompt) {
  keys("Q\rC23.10\r");
  settleSale(state);
  // The mark stays although no cheque amount was booked.
  EXPECT_TRUE(state.sale.chequeUsed);
  EXPECT_EQ(state.sale.cheque, Amount());
  EXPECT_EQ(state.sale.cash, cents(2310));
}

// The four forms of the totals for a subtotal of 12.34 (and a tax of 1.85).
struct TotalsCase {
  // taxOn false sets the tax rate to zero; roundingOn chooses the rounding code R or N.
  bool taxOn, roundingOn;
  std::vector<std::string> lines;  // from column 25 of the list lines after the rule
  // Where the rule starts and how long it is: column 5 and 72 wide with tax, column 9 and 63 wide
  // without.
  int ruleColumn, ruleLength;
  // The amount due after tax and rounding, and the rounding itself, negative when the total goes
  // down: 14.19 becomes 14.15 with -4.
  int64_t dueCents, roundingCents;
};

// Combines the shared fixture with the parameter, so the constructor's default settings are in
// place before the test body replaces them.
class TotalsFormTest : public SaleScreenTest, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(TotalsFormTest, ShowsTheTotals) {
  const TotalsCase& c = GetParam();
  ShopSettings settings = saleSettings();
  if (!c.taxOn) settings.taxRate = Amount();
  settings.roundingCode = c.roundingOn ? 'R' : 'N';
  // Goes through useSettings so that the derived values follow the changed tax rate and rounding
  // code.
  useSettings(settings);
  state.sale.subtotal = cents(1234);
  state.sale.saleTax = c.taxOn ? cents(185) : Amount();
  state.sale.listRow = 2;
  // 100.00 in cash covers the amount due in all four forms, so one entry ends the payment.
  keys("C100\r");
  settleSale(state);
  EXPECT_EQ(text(c.ruleColumn, 16, c.ruleLength), rule(c.ruleLength));
  for (size_t i = 0; i < c.lines.size(); ++i)
    EXPECT_EQ(text(25, 17 + static_cast<int>(i), 32), c.lines[i]) << i;
  // The line after the last expected one must be blank, which catches a total that should not
  // appear in this form.
  EXPECT_EQ(text(25, 17 + static_cast<int>(c.lines.size()), 32), sp(32));
  EXPECT_EQ(state.sale.subtotal, cents(c.dueCents));
  EXPECT_EQ(state.sale.saleRounding, cents(c.roundingCents));
  // The total field of the upper form shows the amount due, not the subtotal of 12.34.
  EXPECT_EQ(text(62, 3, 10), Amount::fromCents(c.dueCents).toFixed(2, 10));
}

// With tax, 12.34 + 1.85 = 14.19, rounded to 14.15; without tax, 12.34 is rounded to 12.30. With
// neither, a single TOTAL line remains.
INSTANTIATE_TEST_SUITE_P(
    Forms, TotalsFormTest,
    ::testing::Values(
        TotalsCase{true, true,
                   {"SUBTOTAL        =       $  12.34", "TAX IS          =        $  1.85",
                    "TOTAL and TAX   =       $  14.19", "ROUNDING        =       $  -0.04",
                    "TOTAL           =       $  14.15"},
                   5, 72, 1415, -4},
        TotalsCase{true, false,
                   {"SUBTOTAL        =       $  12.34", "TAX IS          =        $  1.85",
                    "TOTAL and TAX   =       $  14.19"},
                   5, 72, 1419, 0},
        TotalsCase{false, true,
                   {"SUBTOTAL        =       $  12.34", "ROUNDING        =       $  -0.04",
                    "TOTAL           =       $  12.30"},
                   9, 63, 1230, -4},
        TotalsCase{false, false, {"TOTAL           =       $  12.34"}, 9, 63, 1234, 0}),
    [](const auto& info) {
      // Builds names such as TaxNoRounding; GoogleTest needs them unique and free of blanks and
      // punctuation.
      return std::string(info.param.taxOn ? "Tax" : "NoTax") + (info.param.roundingOn ? "Rounding" : "NoRounding");
    });

}  // namespace
}  // namespace zemlo
