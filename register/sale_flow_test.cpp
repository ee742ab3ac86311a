// A whole register day with one sale, through the program's own loop: the
// article lines, the payment and what reaches the journal and the printer.
#include <gtest/gtest.h>

#include "common/datafiles/journal.h"
#include "register_program.h"
#include "sale_test_support.h"

namespace zemlo {
namespace {

class SaleFlowTest : public SaleScreenTest {
 protected:
  SaleFlowTest() {
    closeJournal(state.journal);  // the program opens its own
    scripted.clock.current = DateTime{2026, 3, 5, 9, 7, 0};
    writeTestFile(directory.file(kShopSettingsFile), formatShopSettings(saleSettings()));
    writeTestFile(directory.file(kPriceListFile),
                   formatPriceListLine(article("BREAD", "Bread", 1005)) + "\r\n" +
                       formatPriceListLine(article("MILK", "Milk", 99)) + "\r\n");
  }
};

TEST_F(SaleFlowTest, TwoLinesPaidByChequeAndCash) {
  keys("  ");                           // past the start-up screens
  keys("a");                            // salesperson Anne
  keys("bread\ry1\r" "bread\ry1\r");     // two lines of 10.05
  keys("milk\rn");                      // shown, then refused
  keys("xyz\r");                        // not in the price list
  keys("f\r" "q20\rt5\rc5\r");           // 23.10: cheque, refused credit, cash
  keys("dayend n");
  EXPECT_EQ(runRegister(scripted.platform), 0);

  const std::string item =
      formatJournalItem(JournalItem{'A', "BREAD ", 1, Amount::fromCents(502), Amount::fromCents(1005),
                                    Amount::fromCents(1005), Amount::fromCents(1005), 9, 7}) +
      "\r\n";
  const std::string total =
      "# Total*      3.10     20.00      0.00      3.00       23.10       25.00    1.90 \r\n";
  EXPECT_EQ(readTestFile(directory.file(kJournalFile)), "* START   5 Mar 26           9:07\r\n" + item + item + total);

  const std::string& printed = scripted.printer.output;
  const std::string line = "Bread" + std::string(21, ' ') + "    1  x      10.05      10.05\r\n";
  EXPECT_NE(printed.find(line + line + std::string(46, '-')), std::string::npos);
  // The words as saved by setup: padded with the blank filler.
  const std::string ff = "\xFF\xFF\xFF";
  EXPECT_NE(printed.find("ROUNDING" + ff + "       $  0.00      TOTAL" + ff + "         $  23.10\r\n"),
            std::string::npos);
  EXPECT_NE(printed.find("CHANGE" + ff + ff + "\xFF\xFF" + std::string(12, ' ') + "$  1.90\r\n"), std::string::npos);
  EXPECT_NE(printed.find("SERVED BY\xFF" "Anne      at 9:07  5Mar26\r\n"), std::string::npos);
  EXPECT_TRUE(scripted.terminal.keys.empty());
}

}  // namespace
}  // namespace zemlo
