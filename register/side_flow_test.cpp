// A register day through the program's own loop with a return, a
// petty-cash payout and an article recorded and then sold: what reaches
// the journal, and the takings of the day.
#include <gtest/gtest.h>

#include "common/datafiles/journal.h"
#include "register_program.h"
#include "sale_test_support.h"

namespace zemlo {
namespace {

Amount cents(int64_t c) { return Amount::fromCents(c); }

class SideFlowTest : public SaleScreenTest {
 protected:
  SideFlowTest() {
    closeJournal(state.journal);  // the program opens its own
    scripted.clock.current = DateTime{2026, 3, 5, 9, 7, 0};
    ShopSettings settings = saleSettings();
    settings.taxRate = Amount();
    useSettings(settings);
    writeTestFile(directory.file(kShopSettingsFile), formatShopSettings(settings));
    PriceListEntry clean = article("CLEAN", "Cleaning materials", 0);
    clean.kind = '$';
    writeTestFile(directory.file(kPriceListFile), formatPriceListLine(article("BREAD", "Bread", 1005)) + "\r\n" +
                                                      formatPriceListLine(clean) + "\r\n");
  }
};

TEST_F(SideFlowTest, ReturnPettyCashAndARecordedArticleSold) {
  keys("  ");                                                      // past the start-up screens
  keys("a");
  keys("return" "bread\r" "bread\r" "6\r" "12.37\r" "y2\r" "n" "c");  // refund 24.70 in cash
  keys("\r");                                                      // next transaction
  keys("a");
  keys("petty\r" "clean\r" "10\r" "y" "n");                    // 10.00 paid out
  keys("\r");
  keys("a");
  keys("record" "jam\r" "jam\r" "1.50\r" "3.20\r" "0\r" "24\r" "y" "n");
  keys("a");
  keys("jam\r" "y" "2\r" "f\r" "c10\r");                       // 6.40, rounded to 6.40
  keys("dayend n");
  EXPECT_EQ(runRegister(scripted.platform), 0);

  // The idle clock between transactions waits through each typing gap to
  // the next minute, so every transaction after the first is a minute later.
  const auto item = [](char kind, const char* code, int quantity, int64_t w, int64_t s, int64_t line, int minute) {
    return formatJournalItem(JournalItem{kind, code, quantity, cents(w), cents(s), cents(s), cents(line), 9, minute}) +
           "\r\n";
  };
  EXPECT_EQ(readTestFile(directory.file(kJournalFile)),
            "* START   5 Mar 26           9:07\r\n" + item('@', "BREAD ", -2, -600, -1237, -2474, 7) +
                "# Total*    -24.70      0.00      0.00      0.00      -24.70        0.00    0.00 \r\n" +
                item('$', "CLEAN ", 0, 0, 0, -1000, 8) +
                "# Total*      0.00      0.00      0.00      0.00        0.00      -10.00    0.00 \r\n" +
                item('A', "JAM   ", 2, 150, 320, 640, 9) +
                "# Total*      6.40      0.00      0.00      0.00        6.40       10.00    3.60 \r\n");
  // The day: total before rounding -24.74 + 6.40, rounding 0.04, cash
  // -24.70 + 6.40, petty cash -10.00, so -28.30 in the till.
  const std::string& printed = scripted.printer.output;
  EXPECT_NE(printed.find("    TOTAL     $      -18.34\r\n"), std::string::npos);
  EXPECT_NE(printed.find("   ROUNDING   $        0.04\r\n"), std::string::npos);
  EXPECT_NE(printed.find("   PETTYCASH  $      -10.00\r\n"), std::string::npos);
  EXPECT_NE(printed.find(" CASH IN TILL $      -28.30\r\n"), std::string::npos);
  EXPECT_TRUE(scripted.terminal.keys.empty());
}

}  // namespace
}  // namespace zemlo
