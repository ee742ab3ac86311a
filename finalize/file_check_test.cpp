#include "file_check.h"

#include <gtest/gtest.h>

#include "common/datafiles/journal.h"
#include "common/datafiles/price_list.h"
#include "common/base/runtime_error.h"
#include "common/testing/screen_picture.h"
#include "daily_results.h"
#include "finalize_program.h"
#include "finalize_test_support.h"
#include "salesperson_results.h"

namespace zemlo {
namespace {

class FileCheckTest : public ::testing::Test, public FinalizeFixture {};

const char* const kOk = ">>   OK   <<";
const char* const kNotOk = ">> NOT OK <<";

// Each required file missing in turn: the lines up to it, then the end of
// the run with exit code 0 and no file touched.
TEST_F(FileCheckTest, EachMissingRequiredFileEndsTheRunOnTheCheckScreen) {
  struct Case {
    const char* missing;
    int missingLine;
  };
  for (const Case& c : {Case{kShopSettingsFile, 12}, Case{kPriceListFile, 15}, Case{kJournalFile, 18}}) {
    SCOPED_TRACE(c.missing);
    FinalizeFixture f;
    f.writeFile(kShopSettingsFile, finalizeSettingsFile());
    f.writeFile(kPriceListFile, finalizePriceListFile());
    f.writeFile(kJournalFile, "* START   3 Feb 95          14:05\r\n");
    std::filesystem::remove(c.missing);
    f.scripted.terminal.pushKeys(" ");
    EXPECT_EQ(runFinalize(f.scripted.platform), 0);
    EXPECT_EQ(f.text(26, 3, 29), "THE PROGRAM CHECKED THE FILES");
    EXPECT_EQ(f.text(15, 6, 51), "SHOPDATA, PRICELST, RESULT, SPERSON, DAYBYDAY, SOLD");
    EXPECT_EQ(f.text(15, 23, 52), "All files must be  OK  or the program will not work.");
    const char* labels[] = {"The file SHOPDATA.EVC is ", "The file PRICELST.EVC is ", "The file RESULT.EVC  is  "};
    for (int line = 12, i = 0; line <= 18; line += 3, ++i) {
      const std::string expected = line < c.missingLine ? std::string(labels[i]) + kOk
                                   : line == c.missingLine ? std::string(labels[i]) + kNotOk
                                                           : std::string(37, ' ');
      EXPECT_EQ(f.text(22, line, 37), expected) << line;
    }
    EXPECT_EQ(f.scripted.sound.tones, (std::vector<int>{200, 0}));
    EXPECT_FALSE(f.exists("DAYBYDAY.EVC"));
    EXPECT_FALSE(f.exists("SPERSON.EVC"));
  }
}

// A SHOPDATA.EVC that ends before the numbers of line 7 (cut short by a
// disk fault, or an end-of-file mark typed into a line) opens but would
// give an empty currency sign, rounding code or tax rate: it is NOT OK,
// with the reason below, and the run ends before any file changes.
TEST_F(FileCheckTest, IncompleteSettingsEndTheRunOnTheCheckScreen) {
  const std::string whole = finalizeSettingsFile();
  std::string markInLine2 = whole;
  markInLine2.replace(markInLine2.find("BBen      "), 10, "BBe\x1A" "n     ");
  const std::pair<const char*, std::string> cases[] = {
      {"end-of-file mark in line 2", markInLine2},
      {"ends after line 6", whole.substr(0, whole.find("$  R"))},
      {"line 7 ends after the tax rate", whole.substr(0, whole.find(" 5.00"))},
      {"empty", ""},
  };
  for (const auto& [what, settings] : cases) {
    SCOPED_TRACE(what);
    FinalizeFixture f;
    f.writeFile(kShopSettingsFile, settings);
    f.writeFile(kPriceListFile, finalizePriceListFile());
    writeSampleJournal();
    const std::string journal = f.readFile(kJournalFile);
    f.scripted.terminal.pushKeys("   nn   ");
    EXPECT_EQ(runFinalize(f.scripted.platform), 0);
    EXPECT_EQ(f.text(22, 12, 37), std::string("The file SHOPDATA.EVC is ") + kNotOk);
    EXPECT_EQ(f.text(22, 15, 37), std::string(37, ' '));
    EXPECT_EQ(f.text(15, 20, 50), "The file SHOPDATA.EVC is incomplete. Run ZEMSETUP.");
    EXPECT_EQ(f.text(15, 21, 37), "No file was changed. Program stopped.");
    EXPECT_EQ(f.attribute(15, 20), 0x0C);  // light red on black
    EXPECT_EQ(f.scripted.sound.tones, (std::vector<int>{200, 0}));
    EXPECT_EQ(f.readFile(kJournalFile), journal);
    EXPECT_EQ(f.readFile(kShopSettingsFile), settings);
    EXPECT_FALSE(f.exists(kDayByDayFile));
    EXPECT_FALSE(f.exists(kSalespersonFile));
    EXPECT_FALSE(f.exists("SOLD.EVC"));
  }
}

TEST_F(FileCheckTest, OptionalFilesMissingPass) {
  loadShop();
  writeFile(kPriceListFile, finalizePriceListFile());
  writeFile(kJournalFile, "");
  openDataFiles(state);
  EXPECT_TRUE(checkDataFiles(state));
  EXPECT_EQ(text(22, 18, 37), std::string("The file RESULT.EVC  is  ") + kOk);
  EXPECT_TRUE(scripted.sound.tones.empty());
}

// A price list that is there but cannot be read is NOT OK with its reason
// below, and its read error ends the run. An empty price list is fine
// while SOLD.EVC holds no stock line.
TEST_F(FileCheckTest, UnreadablePriceListIsNotOkWithItsReason) {
  loadShop();
  std::filesystem::create_directory(kPriceListFile);
  writeFile(kJournalFile, "");
  openDataFiles(state);
  EXPECT_EQ(runtimeErrorOf([&] { checkDataFiles(state); }),
            "Runtime error 100 in PRICELST.EVC: it is a directory, not a file");
  EXPECT_EQ(text(22, 15, 37), std::string("The file PRICELST.EVC is ") + kNotOk);
  EXPECT_EQ(text(15, 20, 37), "The file PRICELST.EVC cannot be read:");
  EXPECT_EQ(text(15, 21, 30), "it is a directory, not a file.");
  EXPECT_EQ(text(15, 22, 37), "No file was changed. Program stopped.");
  EXPECT_EQ(attribute(15, 21), 0x0C);  // light red on black
  EXPECT_EQ(scripted.sound.tones, (std::vector<int>{200, 0}));
}

TEST_F(FileCheckTest, EmptyPriceListPassesWithoutStockLines) {
  loadShop();
  writeFile(kPriceListFile, "");
  writeFile(kJournalFile, "");
  for (const char* stock : {"", "\x1A MILK1   20       5      -15"}) {
    writeFile("SOLD.EVC", stock);
    openDataFiles(state);
    EXPECT_TRUE(checkDataFiles(state)) << stock;
  }
}

TEST_F(FileCheckTest, SettingsAreReadOnlyToLine7) {
  writeFile(kShopSettingsFile, finalizeSettingsFile() + "not a docket line\r\n");
  openDataFiles(state);
  EXPECT_TRUE(state.settingsOpened);
  EXPECT_TRUE(state.settingsComplete);
  EXPECT_EQ(state.settings.salespersonCode[1], 'B');
  EXPECT_EQ(state.settings.salespersonName[1], "Ben      ");
  EXPECT_EQ(state.settings.taxRate, Amount::fromInteger(15));
  EXPECT_EQ(state.settings.lowStockFactor, 10);
}

TEST_F(FileCheckTest, PrinterTestScreenAndItsThreeLines) {
  loadShop();
  state.printerIsReady = true;
  runPrinterTest(state);
  EXPECT_EQ(scripted.printer.output, " OK\r\n \r\n \r\n");
  EXPECT_EQ(shownScreen(scripted.console.screen()), screenPicture(R"(
 ╔════════════════════════════════════════════════════════ 3 Feb.95 ═ 14:05 ══╗
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                           TESTING THE PRINTER                              ║
 ║                           ═══════════════════                              ║
 ║                                                                            ║
 ║                                                                            ║
 ║                printing a line  "OK"  and 2 line feed's                    ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                 D O N E                                    ║
 ║                               ──═══════──                                  ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                       If the printer did not work,                         ║
 ║                                                                            ║
 ║          then check the connections and switches and try again.            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ╚════════════════════════════════════════════════════════════════════════════╝
)"));
  EXPECT_EQ(attribute(59, 1), 0x0A);  // light green on black
}

TEST_F(FileCheckTest, PrinterThatRefusesTheTestIsRuntimeError101) {
  loadShop();
  state.printerIsReady = true;
  scripted.printer.failWrites = true;
  EXPECT_EQ(runtimeErrorOf([&] { runPrinterTest(state); }), "Runtime error 101 in PRN");
}

// SPERSON.EVC is rewritten only after the day went into DAYBYDAY.EVC. A
// number in it that cannot be read stops the run at the check, before any
// file changes, so that the run made again once the file is mended does
// not count the day twice.
TEST_F(FileCheckTest, UnreadableSalespersonFileStopsTheRunBeforeAnyChange) {
  writeFile(kShopSettingsFile, finalizeSettingsFile());
  writeFile(kPriceListFile, finalizePriceListFile());
  writeSampleJournal();
  const std::string journal = readFile(kJournalFile);
  const std::string totals = "*        2. 2.95\r\nA   Anne               1x       33.47\r\n";
  writeFile(kSalespersonFile, totals);
  scripted.terminal.pushKeys("   nn   ");
  EXPECT_EQ(runtimeErrorOf([&] { runFinalize(scripted.platform); }), "Runtime error 106 in SPERSON.EVC line 2");
  EXPECT_FALSE(exists(kDayByDayFile));
  EXPECT_EQ(readFile(kJournalFile), journal);
  EXPECT_EQ(readFile(kSalespersonFile), totals);
}

}  // namespace
}  // namespace zemlo
