#include "finalize_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/datafiles/journal.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/stock_file.h"
#include "common/devices/program_runner.h"
#include "daily_results.h"
#include "finalize_screens.h"
#include "finalize_test_support.h"
#include "journal_archive.h"
#include "salesperson_results.h"

namespace zemlo {
namespace {

class FinalizeProgramTest : public ::testing::Test, public FinalizeFixture {
 protected:
  FinalizeProgramTest() {
    writeFile(kShopSettingsFile, finalizeSettingsFile());
    writeFile(kPriceListFile, finalizePriceListFile());
  }
  // Title, check, printer test, the two answers, the paper, the two result
  // screens and the key that ends the finish screen.
  int runDay(const std::string& rename, const std::string& print) {
    scripted.terminal.pushKeys("   " + rename + print + (print == "y" ? "\r" : "") + "   ");
    return runFinalize(scripted.platform);
  }
};

TEST_F(FinalizeProgramTest, WholeRunWithPrintout) {
  writeSampleJournal();
  const std::string journal = readFile(kJournalFile);
  EXPECT_EQ(runDay("n", "y"), 0);
  EXPECT_FALSE(exists(kJournalFile));
  EXPECT_EQ(readFile("RES95Feb.03"), journal);
  EXPECT_NE(readFile(kDayByDayFile).find("&                                    0.62"), std::string::npos);
  EXPECT_NE(readFile(kSalespersonFile).find("B   Ben                 3        2.97\r\n"), std::string::npos);
  const std::string& printed = scripted.printer.output;
  EXPECT_EQ(printed.substr(0, 11), " OK\r\n \r\n \r\n");
  EXPECT_NE(printed.find("   3 Feb.95   RESULTS FROM   3 Feb 95          13:30\r\n"), std::string::npos);
  // The finish screen: its three notes, the waiting key left unread, the
  // screen cleared blue at the end.
  const std::vector<int>& tones = scripted.sound.tones;
  EXPECT_EQ(std::vector<int>(tones.end() - 4, tones.end()), (std::vector<int>{750, 1000, 1300, 0}));
  EXPECT_EQ(scripted.console.readKey(), ' ');
  EXPECT_EQ(text(1, 12, 80), std::string(80, ' '));
  EXPECT_EQ(attribute(40, 12), 0x1F);
  EXPECT_TRUE(scripted.console.screen().cursorVisible);
}

TEST_F(FinalizeProgramTest, WithoutPrinterNoPrintQuestionAndNothingPrinted) {
  writeSampleJournal();
  scripted.printer.statusByte = 0x10;
  scripted.terminal.pushKeys("  n   ");
  EXPECT_EQ(runFinalize(scripted.platform), 0);
  EXPECT_EQ(scripted.printer.output, "");
  EXPECT_TRUE(exists("RES95Feb.03"));
  EXPECT_FALSE(exists(kJournalFile));
}

TEST_F(FinalizeProgramTest, SecondRunTheSameDayKeepsTheFirstArchive) {
  writeFile(kJournalFile, "* START   3 Feb 95           9:00\r\n");
  EXPECT_EQ(runDay("n", "n"), 0);
  // A torn last record is set aside before the count, not archived.
  writeFile(kJournalFile, "* START   3 Feb 95          15:00\r\n# Total* 1 0 0 0 1 1 0");
  scripted.terminal.keys.clear();
  EXPECT_EQ(runDay("n", "n"), 0);
  EXPECT_EQ(readFile("RES95Feb.03"),
            "* START   3 Feb 95           9:00\r\n"
            "* START   3 Feb 95          15:00\r\n");
  EXPECT_EQ(readFile("RESULT.TRN"), "# Total* 1 0 0 0 1 1 0\r\n");
}

// The files a day's run writes, and their bytes after it.
std::map<std::string, std::string> filesOfTheRun(const FinalizeFixture& shop) {
  std::map<std::string, std::string> files;
  for (const char* name : {kDayByDayFile, kSalespersonFile, kStockFile, "RES95Feb.03"}) {
    files[name] = shop.readFile(name);
    std::filesystem::remove(name);
  }
  return files;
}

// Every file of the shop folder with its bytes.
std::map<std::string, std::string> shopFolder(const FinalizeFixture& shop) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(shop.directory.path()))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = shop.readFile(entry.path().filename());
  return files;
}

// The register was cut off after two items of a sale: finalize run by hand
// sets them aside before it counts, so every file it writes is as if the
// sale had never been begun, and the check screen says so.
TEST_F(FinalizeProgramTest, AnUnfinishedSaleIsSetAsideBeforeAnythingIsCounted) {
  const std::string unfinished =
      "A MILK1          2      0.60      0.99      0.99        1.98        9:00\r\n"
      "A BREAD          1      1.10      2.40      2.40        2.40        9:00\r\n";
  writeSampleJournal();
  const std::string journal = readFile(kJournalFile);
  writeFile(kJournalFile, journal + unfinished);
  scripted.terminal.pushKeys(" ");
  EXPECT_THROW(runFinalize(scripted.platform), ScriptExhausted) << "stopped at the check screen";
  EXPECT_EQ(text(7, 20, 58), "An unfinished sale of 2 items was set aside in RESULT.TRN ");
  EXPECT_EQ(readFile(kJournalFile), journal);
  EXPECT_EQ(readFile("RESULT.TRN"), unfinished);
  EXPECT_EQ(runDay("n", "n"), 0);
  const std::map<std::string, std::string> counted = filesOfTheRun(*this);

  // The same day without the unfinished sale.
  writeSampleJournal();
  EXPECT_EQ(runDay("n", "n"), 0);
  EXPECT_EQ(counted, filesOfTheRun(*this));
  EXPECT_EQ(counted.at(kSalespersonFile).find("A   Anne                3        4.14\r\n"), 18u);
}

// A damaged record with figures too large to count with stops the run at
// its line, and the run is undone: no file changes.
TEST_F(FinalizeProgramTest, FiguresTooLargeToCountStopTheRunAtTheirLine) {
  struct Case {
    const char* name;
    std::string records;  // after the start record on line 1
    int line;
  };
  const std::string start = "* START   3 Feb 95           9:00\r\n";
  const std::string huge = "A MILK1  1000000000000000000      0.60      0.99      0.99        1.98        9:00\r\n";
  const std::string half = "A MILK1  5000000000000000000      0.00      0.00      0.00        0.00        9:00\r\n";
  const std::string expense = "$ CLEAN          0      0.00      0.00      0.00 -5000000000000.00        9:00\r\n";
  const std::string total = "# Total* 5000000000000.00 0.00 0.00 0.00 5000000000000.00 0.00 0.00 \r\n";
  const std::string zero = "# Total* 0.00 0.00 0.00 0.00 0.00 0.00 0.00 \r\n";
  const Case cases[] = {
      {"a quantity of 10^18", huge + zero, 2},
      {"items sold past 64 bits", half + half + zero, 3},
      {"expenses past their range", expense + expense + zero, 3},
      {"takings past their range", total + total, 3},
  };
  writeSampleJournal();
  EXPECT_EQ(runDay("n", "n"), 0);
  for (const Case& c : cases) {
    writeFile(kJournalFile, start + c.records);
    const std::map<std::string, std::string> before = shopFolder(*this);
    scripted.terminal.keys.clear();
    scripted.terminal.pushKeys("   nn   ");
    std::string report;
    EXPECT_EQ(runProgramOn(scripted.platform, runFinalize, [&](const std::string& m) { report = m; }), 106)
        << c.name;
    EXPECT_EQ(report, "Runtime error 106 in RESULT.EVC line " + std::to_string(c.line)) << c.name;
    EXPECT_EQ(shopFolder(*this), before) << c.name;
  }
}

// SOLD.EVC is read while the day is summed, but a count it cannot read
// stops the run only where the stock step meets it: after the day's
// printout and result screens, with the run undone. A run that ends before
// the stock step (a journal error, the keys running out at a result
// screen) shows nothing of it, while a long SOLD.EVC may still be read.
TEST_F(FinalizeProgramTest, AStockFileErrorStopsTheRunAtTheStockStepOnly) {
  const std::string milk = " MILK1   20       0       19         5    0.60      0.00  |    0.99       0.00\r\n";
  // The sold-this-period count, which the copy read of SOLD.EVC must read.
  const std::string bread = " BREAD   10    many       0        0    1.10      0.00  |    2.40       0.00\r\n";
  std::string longStock;
  for (int i = 0; i < 40000; ++i) longStock += milk;
  const std::string dayReport = "   3 Feb.95   RESULTS FROM   3 Feb 95          13:30\r\n";
  const struct {
    const char* name;
    std::string stock;
    bool journalDamaged;
    std::string keys;
    std::string report;
    bool printed;
  } cases[] = {
      {"stock error", milk + bread, false, "   nyy\r   ", "Runtime error 106 in SOLD.EVC line 2", true},
      {"stock error, long file", longStock + bread, false, "   nn   ", "Runtime error 106 in SOLD.EVC line 40001",
       false},
      {"journal error first", longStock + bread, true, "   nn   ", "Runtime error 106 in RESULT.EVC line 13",
       false},
      {"keys end at the day's results", longStock + bread, false, "   nn", "", false},
  };
  for (const auto& c : cases) {
    writeSampleJournal();
    if (c.journalDamaged) writeFile(kJournalFile, readFile(kJournalFile) + "#    many\r\n");
    writeFile(kStockFile, c.stock);
    const std::map<std::string, std::string> before = shopFolder(*this);
    scripted.terminal.keys.clear();
    scripted.terminal.pushKeys(c.keys);
    scripted.printer.output.clear();
    std::string report;
    try {
      runProgramOn(scripted.platform, runFinalize, [&](const std::string& m) { report = m; });
    } catch (const ScriptExhausted&) {
      report = "";
    }
    EXPECT_EQ(report, c.report) << c.name;
    EXPECT_EQ(scripted.printer.output.find(dayReport) != std::string::npos, c.printed) << c.name;
    EXPECT_EQ(shopFolder(*this), before) << c.name;
    std::filesystem::remove(kJournalFile);
  }
}

TEST_F(FinalizeProgramTest, PeriodCloseArchivesTheSalespersonFile) {
  writeSampleJournal();
  EXPECT_EQ(runDay("y", "n"), 0);
  EXPECT_FALSE(exists(kSalespersonFile));
  const std::string archive = readFile("SP95Feb.03");
  EXPECT_EQ(archive.substr(0, 19), "*        3. 2.95\r\nA");
  EXPECT_EQ(archive.substr(archive.size() - 32), " Results to and incl. 03.Feb..95");
}

// The journal could not be archived at the end, so its sales would count
// again next time: the run stops before it changes anything.
TEST_F(FinalizeProgramTest, ArchiveThatCannotBeWrittenStopsTheRunBeforeAnyChange) {
  writeSampleJournal();
  const std::string journal = readFile(kJournalFile);
  std::filesystem::create_directory("RES95Feb.03");
  scripted.terminal.pushKeys("  ");
  EXPECT_EQ(runFinalize(scripted.platform), kArchiveBlockedExitCode);
  EXPECT_EQ(text(15, 20, 52), "The archive RES95Feb.03 cannot be written here.     ");
  EXPECT_EQ(text(15, 21, 37), "No file was changed. Program stopped.");
  EXPECT_EQ(readFile(kJournalFile), journal);
  EXPECT_FALSE(exists(kDayByDayFile));
  EXPECT_FALSE(exists(kSalespersonFile));
  EXPECT_EQ(std::filesystem::directory_iterator("RES95Feb.03"), std::filesystem::directory_iterator());
}

TEST_F(FinalizeProgramTest, TitleScreen) {
  EXPECT_THROW(runFinalize(scripted.platform), ScriptExhausted);
  EXPECT_EQ(text(15, 10, 49), "Z E M L O 3.6    F I N A L I Z E    P R O G R A M");
  EXPECT_EQ(text(29, 14, 20), "   Version:   Feb-95");
  EXPECT_EQ(text(39, 18, 2), "by");
  EXPECT_EQ(text(32, 20, 15), "Q U I N T A R O");
  EXPECT_EQ(text(26, 25, 27), " Press any key to continue ");
  EXPECT_EQ(attribute(26, 25), 0x70);  // black on light grey
  EXPECT_EQ(attribute(15, 10), 0x0E);  // yellow on black
  EXPECT_EQ(attribute(2, 1), 0x02);    // the frame green on black
  EXPECT_FALSE(scripted.console.screen().cursorVisible);
}

class QuestionScreenTest : public ::testing::Test, public FinalizeFixture {
 protected:
  QuestionScreenTest() { loadShop(); }
};

TEST_F(QuestionScreenTest, WrongKeyStaysVisibleAndTheAnswerStandsAfterIt) {
  state.printerIsReady = false;
  scripted.terminal.pushKeys("qy");
  askQuestions(state);
  EXPECT_TRUE(state.periodCloseWanted);
  EXPECT_EQ(text(70, 10, 2), "QY");
  EXPECT_EQ(attribute(71, 10), 0x70);
  EXPECT_EQ(text(10, 10, 60), "Do you want the files DAYBYDAY and SPERSON renamed ? Y/N \xC4> ");
  EXPECT_EQ(text(26, 6, 25), "Today's Date is  3 Feb.95");
  EXPECT_EQ(text(26, 7, 26), std::string(26, '\xCD'));
  EXPECT_EQ(text(11, 12, 57), "Use this function at the end of: a week, month, year etc.");
  EXPECT_EQ(text(59, 1, 18), " 3 Feb.95 \xCD 14\xF7" "05 ");
  EXPECT_EQ(text(31, 15, 18), "No printer found !");
  EXPECT_EQ(text(19, 15, 12), "            ");
  EXPECT_EQ(scripted.sound.tones, (std::vector<int>{250, 0, 250, 0}));
  EXPECT_FALSE(state.printWanted);
}

TEST_F(QuestionScreenTest, PrintQuestionWritesOnlyTheAnswer) {
  state.printerIsReady = true;
  scripted.terminal.pushKeys("nxy\r");
  askQuestions(state);
  EXPECT_FALSE(state.periodCloseWanted);
  EXPECT_TRUE(state.printWanted);
  EXPECT_EQ(text(70, 10, 2), "N ");
  EXPECT_EQ(text(19, 15, 44), "Do you want the results printed ?  Y/N \xC4>  Y");
  EXPECT_EQ(text(10, 19, 60), "Switch printer on and align the paper, then press > ENTER < ");
  EXPECT_EQ(scripted.sound.tones, (std::vector<int>{250, 0}));
  EXPECT_TRUE(scripted.terminal.keys.empty());
}

TEST_F(QuestionScreenTest, FinishScreenBoxShadowAndNotes) {
  scripted.terminal.idlePollLimit = 0;  // stop at the first look for a key
  EXPECT_THROW(showFinishBoxWithTune(state), ScriptExhausted);
  EXPECT_EQ(text(21, 11, 39), " \xC9" + std::string(35, '\xCD') + "\xBB ");
  EXPECT_EQ(text(21, 12, 40), " \xBA   *  *  *  F I N I S H  *  *  *   \xBA \xDB");
  EXPECT_EQ(text(21, 13, 40), " \xC8" + std::string(35, '\xCD') + "\xBC \xDB");
  EXPECT_EQ(text(60, 11, 1), "\xDC");
  EXPECT_EQ(text(22, 14, 39), std::string(39, '\xDF'));
  EXPECT_EQ(attribute(30, 12), 0x4F);  // white on red
  EXPECT_EQ(attribute(60, 12), 0x10);  // the shadow black on blue
  EXPECT_EQ(text(29, 22, 20), "   Version:   Feb-95");
  EXPECT_EQ(text(32, 25, 17), "  Press any key  ");
  EXPECT_EQ(attribute(32, 25), 0x70);
  EXPECT_EQ(text(59, 1, 18), " 3 Feb.95 \xCD 14:05 ");
  EXPECT_EQ(scripted.sound.tones, (std::vector<int>{750, 1000, 1300, 0}));
}

TEST_F(QuestionScreenTest, ArchiveCheck) {
  EXPECT_TRUE(journalArchivable(state));
  writeFile("RES95Feb.03", "an earlier run\r\n");
  EXPECT_TRUE(journalArchivable(state));
  EXPECT_EQ(readFile("RES95Feb.03"), "an earlier run\r\n");
  std::filesystem::remove("RES95Feb.03");
  std::filesystem::create_directory("RES95Feb.03");
  EXPECT_FALSE(journalArchivable(state));
  // The check leaves nothing behind.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);  // SHOPDATA.EVC
}

}  // namespace
}  // namespace zemlo
