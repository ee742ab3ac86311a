// The RETURN SCREEN typed key by key: the worked figures in the journal,
// the total record and the docket, and the screen's lines.
#include <gtest/gtest.h>

#include "common/console/scripted_terminal.h"
#include "common/testing/screen_picture.h"
#include "sale_loop.h"
#include "sale_test_support.h"
#include "side_screens.h"

namespace zemlo {
namespace {

std::string sp(int n) { return std::string(n, ' '); }
Amount cents(int64_t c) { return Amount::fromCents(c); }

const std::string kBread = "Bread" + sp(21);

class ReturnScreenTest : public SaleScreenTest {
 protected:
  ReturnScreenTest() { scripted.clock.current = DateTime{2000, 1, 1, 9, 5, 0}; }
  void withTaxAndRounding(bool taxOn, bool roundingOn, int docketWidth = 40) {
    ShopSettings settings = saleSettings();
    if (!taxOn) settings.taxRate = Amount();
    settings.roundingCode = roundingOn ? 'R' : 'N';
    settings.docketWidth = docketWidth;
    useSettings(settings);
  }
  // Bread, code BREAD, wholesale 6, the sale price and quantity typed,
  // confirmed with Y, no other return, refunded by the tender key.
  void returnBread(const std::string& price, const std::string& quantity, char tender = 'C') {
    keys("bread\r" "bread\r" "6\r" + price + "\r" + "y" + quantity + "\r" + "n" + std::string(1, tender));
    runReturnScreen(state);
    ASSERT_TRUE(state.returnDone);
  }
  void end() { endTransaction(state, DocketKind::kReturn); }
  std::string item(int quantity, int64_t saleCents) {
    return formatJournalItem(JournalItem{'@', "BREAD ", -quantity, cents(-600), cents(-saleCents),
                                         cents(-saleCents), cents(-saleCents * quantity), 9, 5}) +
           "\r\n";
  }
};

struct WorkedReturn {
  const char* name;
  bool taxOn, roundingOn;
  const char* price;
  int quantity;
  const char* totalRecord;
};

class WorkedReturnTest : public ReturnScreenTest, public ::testing::WithParamInterface<WorkedReturn> {};

TEST_P(WorkedReturnTest, JournalRecords) {
  const WorkedReturn& c = GetParam();
  withTaxAndRounding(c.taxOn, c.roundingOn);
  const Amount price = *Amount::parse(c.price);
  returnBread(c.price, std::to_string(c.quantity));
  end();
  EXPECT_EQ(journal(), item(c.quantity, price.micros() / 10'000) + c.totalRecord + "\r\n");
  EXPECT_FALSE(state.returnDone);  // cleared by the docket end
}

INSTANTIATE_TEST_SUITE_P(
    Figures, WorkedReturnTest,
    ::testing::Values(
        WorkedReturn{"TwoAt1237Rounded", false, true, "12.37", 2,
                     "# Total*    -24.70      0.00      0.00      0.00      -24.70        0.00    0.00 "},
        WorkedReturn{"OneAt1237Rounded", false, true, "12.37", 1,
                     "# Total*    -12.35      0.00      0.00      0.00      -12.35        0.00    0.00 "},
        WorkedReturn{"OneAt1005Taxed", true, false, "10.05", 1,
                     "# Total*    -11.56      0.00      0.00     -1.51      -11.56        0.00    0.00 "},
        WorkedReturn{"OneAt1005TaxedRounded", true, true, "10.05", 1,
                     "# Total*    -11.55      0.00      0.00     -1.51      -11.55        0.00    0.00 "}),
    [](const ::testing::TestParamInfo<WorkedReturn>& info) { return std::string(info.param.name); });

TEST_F(ReturnScreenTest, TwoAt1237OnTheScreenAndTheWideDocket) {
  withTaxAndRounding(false, true);
  returnBread("12.37", "2");
  EXPECT_EQ(shownScreen(scripted.console.screen(), 11), screenPicture(R"(
          Is the REFUND by   C ash,  che Q ue,  or  credi T  ?   >  C

                           Please enter C or Q or T

        Bread                       -2 X     $  -12.37 =     $  -24.74
         ─────────────────────────────────────────────────────────────
                        RETURN TOTAL    =     $  -24.74
                        ROUNDING        =       $  0.04
                        TOTAL           =     $  -24.70
                        CASH REFUND     =     $  -24.70
                        ═══════════════════════════════
)"));
  EXPECT_EQ(colourAt(25, 20), makeAttr(kGreen, kRed));
  end();
  EXPECT_EQ(scripted.printer.output,
            kBread + "  -2  x   $  -12.37  $  -24.74\r\n" + std::string(46, '-') + "\r\n" +
                "   SUBTOTAL     $  -24.74         ROUNDING       $  0.04\r\n" +
                sp(34) + "TOTAL" + sp(8) + "$  -24.70\r\n" +
                "   CASH REFUND" + sp(6) + "    $  -24.70\r\n" +
                " SERVED BYAnne      at 9:05  1Jan00\r\n" + "\r\n\r\n\r\n");
  EXPECT_EQ(state.takings.cash, cents(-2470));
  EXPECT_EQ(state.takings.rounding, cents(4));
  EXPECT_EQ(count(kHighToneHz), 1);
}

TEST_F(ReturnScreenTest, TaxedRefundByChequeOnTheSmallDocket) {
  withTaxAndRounding(true, true, 36);
  returnBread("10.05", "1", 'q');
  EXPECT_EQ(shownScreen(scripted.console.screen()), screenPicture(R"(
                           ╔═══════════════════════╗▄
                           ║     RETURN SCREEN     ║█
                           ╚═══════════════════════╝█
                            ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
           The item description  >         Bread

           Item Code  >       BREAD        Whsale Price  >       6.00

           Is this correct Y/N  >  Y       Sales  Price  >      10.05

          Is the REFUND by   C ash,  che Q ue,  or  credi T  ?   >  Q

                           Please enter C or Q or T

        Bread                       -1 X     $  -10.05 =     $  -10.05
         ─────────────────────────────────────────────────────────────
                        RETURN TOTAL    =     $  -10.05
                        TAX             =      $  -1.51
                        TOTAL and TAX   =     $  -11.56
                        ROUNDING        =       $  0.01
                        TOTAL           =     $  -11.55
                     CHEQUE REFUND incl. TAX     $  -11.55
                     ═════════════════════════════════════
)"));
  EXPECT_EQ(state.sale.cheque, cents(-1155));
  end();
  EXPECT_EQ(scripted.printer.output,
            "BREAD " + sp(3) + " -1 x  $  -10.05  $  -10.05\r\n" + std::string(26, '-') + "\r\n" +
                "SUBTOT  $  -10.05     TAX   $  -1.51\r\n" + "ROUNDI $  0.01     TOTAL   $  -11.55\r\n" +
                " CHEQUE REFUND  " + "    $  -11.55\r\n" + " SERVED BYAnne       9:05  1Jan00\r\n" +
                "\r\n\r\n\r\n");
}

// From the fourth article on, the newest line stays on the fourth list
// line and the older ones move up.
TEST_F(ReturnScreenTest, ListScrollsAfterThreeLines) {
  withTaxAndRounding(false, false);
  for (const char* name : {"a", "b", "c", "d"}) keys(std::string(name) + "\rX\r0\r1\ry1\r" + (*name < 'd' ? "y" : ""));
  keys("\x1bn");  // Escape is refused at "Any other", N ends
  keys("t");
  runReturnScreen(state);
  // A has moved up from the second list line.
  EXPECT_EQ(shownScreen(scripted.console.screen(), 11), screenPicture(R"(
          Is the REFUND by   C ash,  che Q ue,  or  credi T  ?   >  T

                           Please enter C or Q or T
        A                           -1 X      $  -1.00 =      $  -1.00
        B                           -1 X      $  -1.00 =      $  -1.00
        C                           -1 X      $  -1.00 =      $  -1.00
        D                           -1 X      $  -1.00 =      $  -1.00
         ─────────────────────────────────────────────────────────────
                        RETURN TOTAL    =      $  -4.00
                        CREDIT REFUND   =      $  -4.00
                        ═══════════════════════════════
)"));
  EXPECT_EQ(count(kLowToneHz), 1);
}

// Three articles with tax and rounding need one line more than the list
// has: the list scrolls once and the rule ends on its last line.
TEST_F(ReturnScreenTest, TotalsPastTheLastListLineScrollTheList) {
  withTaxAndRounding(true, true);
  for (const char* name : {"a", "b", "c"}) keys(std::string(name) + "\rX\r0\r1\ry1\r" + (*name < 'c' ? "y" : "n"));
  keys("c");
  runReturnScreen(state);
  // C, the third article, has moved up from the fourth list line.
  EXPECT_EQ(shownScreen(scripted.console.screen(), 11), screenPicture(R"(
          Is the REFUND by   C ash,  che Q ue,  or  credi T  ?   >  C

                           Please enter C or Q or T
        A                           -1 X      $  -1.00 =      $  -1.00
        B                           -1 X      $  -1.00 =      $  -1.00
        C                           -1 X      $  -1.00 =      $  -1.00
         ─────────────────────────────────────────────────────────────
                        RETURN TOTAL    =      $  -3.00
                        TAX             =      $  -0.45
                        TOTAL and TAX   =      $  -3.45
                        ROUNDING        =       $  0.00
                        TOTAL           =      $  -3.45
                     CASH REFUND incl. TAX        $  -3.45
                     ═════════════════════════════════════
)"));
}

// A quantity of 0 is journaled with a line total of 0; a dropped item
// leaves no trace; "L" books like "Y" without a discount.
TEST_F(ReturnScreenTest, ZeroQuantityDroppedItemAndDiscountKey) {
  withTaxAndRounding(false, false);
  keys("milk\rMILK\r0.5\r0.99\rn");    // dropped at the confirmation
  keys("bread\rBREAD\r6\r12.37\rl0\ry");  // quantity 0
  keys("bread\rBREAD\r6\r12.37\rl1\rn" "c");
  runReturnScreen(state);
  closeJournal(state.journal);
  const std::string zero = formatJournalItem(JournalItem{'@', "BREAD ", 0, cents(-600), cents(-1237),
                                                         cents(-1237), Amount(), 9, 5}) + "\r\n";
  EXPECT_EQ(journal(), zero + item(1, 1237));
  EXPECT_EQ(state.sale.subtotal, cents(-1237));
}

// A minus sign typed into a price or the quantity would turn the refund
// into money taken in and the return into goods gone out; such an entry is
// refused with a low tone and asked again.
TEST_F(ReturnScreenTest, NegativePricesAndQuantityAreAskedAgain) {
  withTaxAndRounding(false, false);
  keys("bread\rBREAD\r-6\r6\r-12.37\r12.37\ry-2\r2\rn" "c");
  runReturnScreen(state);
  ASSERT_TRUE(state.returnDone);
  closeJournal(state.journal);
  EXPECT_EQ(journal(), item(2, 1237));
  EXPECT_EQ(state.sale.subtotal, cents(-2474));
  EXPECT_EQ(state.sale.cash, cents(-2474));
  EXPECT_EQ(count(kLowToneHz), 3);
}

// Two items at 9 999 999 come to more than a sale line takes: the line is
// refused as a sale refuses it ("No.to long", nothing booked) and the
// quantity is asked again.
TEST_F(ReturnScreenTest, LineAboveTheLimitIsRefused) {
  withTaxAndRounding(false, false);
  keys("bread\rBREAD\r6\r9999999\ry2\r");
  EXPECT_THROW(runReturnScreen(state), ScriptExhausted);
  EXPECT_EQ(text(62, 3, 10), "No.to long");
  EXPECT_EQ(journal(), "");
}

TEST_F(ReturnScreenTest, QuantityAfterALineTooLongIsBooked) {
  withTaxAndRounding(false, false);
  keys("bread\rBREAD\r6\r9999999\ry2\r" "1\r" "n" "c");
  runReturnScreen(state);
  ASSERT_TRUE(state.returnDone);
  EXPECT_EQ(text(62, 3, 10), sp(10));
  EXPECT_EQ(journal(), item(1, 999999900));
  EXPECT_EQ(state.sale.cash, cents(-999999900));
}

// The code goes into the journal's return record: a line end or the
// end-of-file mark in it would break the journal for finalize.
TEST_F(ReturnScreenTest, CodeThatWouldBreakTheJournalIsAskedAgain) {
  withTaxAndRounding(false, false);
  keys("bread\r" "br\x1a\r" "bread\r" "6\r" "12.37\r" "y" "1\r" "n" "c");
  runReturnScreen(state);
  ASSERT_TRUE(state.returnDone);
  closeJournal(state.journal);
  EXPECT_EQ(journal(), item(1, 1237));
  EXPECT_EQ(count(kLowToneHz), 1);
}

}  // namespace
}  // namespace zemlo
