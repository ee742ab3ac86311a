// A finalize run killed part way, then the register started before
// finalize is run again: the register undoes the run first, so what it
// appends that day (journal records, RECORD's price list and stock lines)
// is still there after the day end's finalize run.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/datafiles/journal.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/stock_file.h"
#include "common/testing/killed_run.h"
#include "crash_recovery.h"
#include "daily_results.h"
#include "finalize_program.h"
#include "register/register_program.h"
#include "register/register_test_support.h"

namespace zemlo {
namespace {

Amount cents(int64_t c) { return Amount::fromCents(c); }

const std::string kYesterday =
    "* START   4 Mar 26           9:00\r\n"
    "# Total*      0.00      0.00      0.00      0.00        0.00        0.00    0.00 \r\n";
const std::string kStock =
    formatStockRecordLine(' ', "MILK1 ", 20, 7, cents(60), cents(99)) + "\r\n" +
    formatStockRecordLine('$', "CLEAN ", 0, 0, Amount(), Amount()) + "\r\n";
// RECORD's jam article, confirmed, and no other entry.
const std::string kRecordJam = "record" "jam\r" "jam, strawberry\r" "1.50\r" "3.20\r" "12\r" "24\r" "y" "n";

TEST(RegisterAfterKilledFinalize, RecordedLinesSurviveTheNextFinalizeRun) {
  RegisterFixture shop;
  shop.scripted.clock.current = DateTime{2026, 3, 5, 9, 7, 0};
  shop.writeFile(kShopSettingsFile, shopSettingsFile());
  shop.writeFile(kPriceListFile, priceListFile());
  shop.writeFile(kStockFile, kStock);
  shop.writeFile(kJournalFile, kYesterday);
  // Yesterday's run was cut short after it had archived the journal and
  // begun to rewrite the stock file.
  leaveKilledRun(filesChangedByRun(FinalizeDate{4, 3, 2026}), shop.directory.path(), [&] {
    shop.writeFile(kDayByDayFile, "half a block\r\n");
    shop.writeFile("RES26Mar.04", kYesterday);
    std::filesystem::remove(kJournalFile);
    replaceFileWhole(shop.directory / kStockFile, kStock.substr(0, 30));
  });

  // Today: the register records the jam, and its day end runs finalize.
  ScriptedPlatform finalize;
  finalize.clock.current = DateTime{2026, 3, 5, 18, 0, 0};
  shop.scripted.launcher.programs = {"ZEMLO36F.EXE"};
  int finalizeExit = -1;
  shop.scripted.launcher.onRun = [&](std::string_view program, std::string_view) {
    if (program != "ZEMLO36F.EXE") return;
    finalize.terminal.pushKeys("   nn   ");
    finalizeExit = runFinalize(finalize.platform);
  };
  shop.scripted.terminal.pushKeys("   ");  // the undo message, the price list, the hardware check
  for (const std::string& keys : {std::string("a"), kRecordJam, std::string("a"), std::string("drawerdayend y")}) {
    shop.scripted.terminal.pushGap();
    shop.scripted.terminal.pushKeys(keys);
  }
  EXPECT_EQ(runRegister(shop.scripted.platform), 0);
  ASSERT_EQ(finalizeExit, 0);

  // The jam keeps its place after the two entries in both files, with the
  // stock received; the milk's stock is yesterday's, not the torn line's.
  const std::string priceList = shop.readFile(kPriceListFile);
  EXPECT_EQ(priceList.substr(priceListFile().size(), 7), " JAM   ");
  EXPECT_EQ(shop.readFile(kStockFile),
            " MILK1   20       0        7         0    0.60      0.00  |    0.99       0.00\r\n"
            "$CLEAN    0       0        0         0    0.00         0  |       0          0\r\n"
            " JAM     12       0       24         0    1.50      0.00  |    3.20       0.00\r\n");
  // Yesterday's journal and today's, counted once, in today's archive.
  const std::string archive = shop.readFile("RES26Mar.05");
  EXPECT_EQ(archive.substr(0, kYesterday.size()), kYesterday);
  EXPECT_EQ(archive.substr(kYesterday.size(), 35), "* START   5 Mar 26           9:07\r\n");
  EXPECT_EQ(shop.readFile(kDayByDayFile).find("half a block"), std::string::npos);
  for (const char* gone : {"RES26Mar.04", kJournalFile, kRunMarkerFile, kRunBackupFolder})
    EXPECT_FALSE(shop.exists(gone)) << gone;
}

}  // namespace
}  // namespace zemlo
