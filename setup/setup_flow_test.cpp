/*
 * Runs the whole setup program in a fresh directory with scripted keys, printer and child
 * programs, then compares the files, the printer output and the screen. The key scripts are joined
 * from one piece per group of screens, in the order runSetup shows them, so a form that gains or
 * loses a field needs its piece changed. Some scripts stop early on purpose: the ScriptExhausted
 * that follows freezes setup at the screen under test.
 */
#include "setup/setup_flow.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/base/runtime_error.h"
#include "common/testing/temp_directory.h"
#include "setup/sample_docket.h"
#include "setup/setup_test_rig.h"

namespace zemlo {
namespace {

namespace fs = std::filesystem;

// Runs each test inside a fresh directory, the shop's data directory.
class SetupFlowTest : public testing::Test {
 protected:
  void SetUp() override { directory_.enter(); }

  static std::string readFile(const char* name) { return readTestFile(name); }
  static void writeFile(const char* name, const std::string& bytes) { writeTestFile(name, bytes); }

  TemporaryDirectory directory_;
};

// Every row ends with CR LF, the last one too, as in the settings file.
std::string lines(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& row : rows) out += row + "\r\n";
  return out;
}

const std::string kFF(1, '\xFF');

// Keys that pass through every form with Enter, choose the drawer port and
// answer "N" to every "do it again".
std::string settingsFormKeys(char port) {
  // Ten Enters pass the five codes and names. The port digit needs no Enter, and the space answers
  // "press any key". Four Enters pass the sign, rounding code, width and push-out lines; five pass
  // the stock number, the tax and three discounts. Each "N" declines another round of its form.
  return enters(10) + "N" + port + " " + enters(4) + "N" + enters(5) + "N";
}
// One key for each of the two help pages.
const std::string kHelpKeys = "  ";
// The five docket forms in the order of docketScreens, each passed with Enters and closed with
// "N".
const std::string kDocketFormKeys =
    enters(6) + "N" + enters(6) + "N" + enters(6) + "N" + enters(7) + "N" + enters(6) + "N";

// The settings file of the defaults with the drawer on the first serial port.
std::string defaultFileWithPort1() {
  // A salesperson's row is one code character followed by the name padded to nine; an unset code
  // or name shows as character 255.
  std::vector<std::string> rows(5, kFF + kFF + std::string(8, ' '));
  rows.push_back("SERIAL1");
  // The sign takes two characters and a separating space follows, hence two spaces after "$". Then
  // come the rounding code, width, push-out lines, low-stock number, tax and the low, medium and
  // high discounts.
  rows.push_back("$  N 40 0 0 0.00 0.00 0.00 0.00");
  for (int i = 0; i < 18; ++i) rows.push_back(kFF);
  // From here on come the thirteen docket words, left blank: four, then eight of equal width, then
  // one.
  for (int width : {8, 11, 6, 11}) rows.push_back(std::string(width, ' ') + kFF);
  for (int i = 0; i < 8; ++i) rows.push_back(std::string(12, ' ') + kFF + kFF + kFF);
  rows.push_back(std::string(10, ' ') + kFF);
  return lines(rows);
}

// A shop's file as setup saves it: a small taxed docket with codes. Its
// backup differs in two places: line 7 ends with a space, and each word is
// written exactly as read, without the one extra character 255.
std::vector<std::string> shopRows(const std::string& line7, size_t wordPadding = 1) {
  std::vector<std::string> rows = {"AANNE     ", "BBEN      ", kFF + kFF + "        ",
                                   kFF + kFF + "        ", kFF + kFF + "        ", "SERIAL2", line7};
  // Where a digit follows the escape character the literal is split, because the digit would
  // otherwise be read as part of the hex escape.
  const char* docket[18] = {"\x1bw1SHOP", "\x1bw0", "High Street 1", kFF.c_str(), "Tel 123",
                            kFF.c_str(), "\x0f", "\x12", "", "", "\x1b" "4", "\x1b" "5",
                            "Thank you", kFF.c_str(), "SHOP", kFF.c_str(), "Call again",
                            kFF.c_str()};
  for (const char* line : docket) rows.push_back(line);
  const char* words[13] = {"TOTAL", "SUBTOTAL", "TAX", "ROUNDING", "CASH PAID", "CHANGE",
                           "CREDIT", "CHEQUE", "CASH", "CREDIT BACK", "CHEQUE BACK",
                           "CASH BACK", "SERVED BY"};
  // Each word is filled with character 255 to its width plus wordPadding. Three letters in a width
  // of six get four of them in a saved file (6 - 3 + 1) and three in a backup.
  for (int i = 0; i < 13; ++i)
    rows.push_back(words[i] + std::string(kDocketWordWidths[i] - std::strlen(words[i]) + wordPadding, '\xFF'));
  return rows;
}

const std::string kShopLine7 = "Fr R 36 2 10 15.00 5.00 10.00 20.00";

TEST_F(SetupFlowTest, DefaultsWithTheChosenPortAreSavedWhenThereIsNoFile) {
  SetupRig rig;
  // The first space leaves the warning screen and the last one the finish screen. "NNNY" means no
  // sample, no docket again, no whole setup again, and save.
  rig.keys(" " + settingsFormKeys('1') + kHelpKeys + kDocketFormKeys + "NNNY" + " ");
  EXPECT_EQ(runSetup(rig.scripted.platform), 0);
  EXPECT_EQ(readFile(kShopSettingsFile), defaultFileWithPort1());
  EXPECT_FALSE(fs::exists(kShopSettingsBackupFile));
  EXPECT_TRUE(rig.terminal.keys.empty());
  EXPECT_EQ(rig.launcher.calls, (std::vector<ScriptedLauncher::Call>{{"ZEMSTART.EXE", "SETUP"}}));
  EXPECT_FALSE(rig.console.breakChecking());
  EXPECT_EQ(rig.printer.output, "\r\n");  // the printer test's empty line
}

std::vector<std::string> directoryNames() {
  std::vector<std::string> names;
  // The order of a directory listing is unspecified, so the names are sorted before they are
  // compared.
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(SetupFlowTest, SaveReplacesTheFileInsteadOfOverwritingIt) {
  // A hard link keeps the old file's contents only if the save writes a new
  // file and renames it over the old name: a crash while saving then leaves
  // the old settings whole.
  const std::string file = lines(shopRows(kShopLine7));
  writeFile(kShopSettingsFile, file);
  fs::create_hard_link(kShopSettingsFile, "OLDCOPY");
  SetupRig rig;
  rig.keys(" " + settingsFormKeys('1') + kHelpKeys + kDocketFormKeys + "NNNY" + " ");
  runSetup(rig.scripted.platform);
  EXPECT_EQ(readFile("OLDCOPY"), file);
  EXPECT_NE(readFile(kShopSettingsFile).find("\r\nSERIAL1\r\n"), std::string::npos);
  // The exact list also shows that the save left no temporary file behind.
  EXPECT_EQ(directoryNames(), (std::vector<std::string>{"OLDCOPY", "SHOPDATA.EVC", "SHOPDATA.OLD"}));
}

TEST_F(SetupFlowTest, NoToTheSaveKeepsTheFileAndTheBackupIsWrittenFromIt) {
  const std::string file = lines(shopRows(kShopLine7));
  writeFile(kShopSettingsFile, file);
  SetupRig rig;
  // Port 0 differs from the file's SERIAL2, so the session does hold a change; the file staying
  // the same shows that "N" dropped it.
  rig.keys(" " + settingsFormKeys('0') + kHelpKeys + kDocketFormKeys + "NNNN" + " ");
  EXPECT_EQ(runSetup(rig.scripted.platform), 0);
  EXPECT_EQ(readFile(kShopSettingsFile), file);
  EXPECT_EQ(readFile(kShopSettingsBackupFile), lines(shopRows(kShopLine7 + " ", 0)));
  EXPECT_TRUE(rig.terminal.keys.empty());
}

TEST_F(SetupFlowTest, BackupIsWrittenBeforeTheFirstKey) {
  writeFile(kShopSettingsFile, lines(shopRows(kShopLine7)));
  SetupRig rig;
  // With no keys at all, setup stops at the key wait after loading, so the backup must have been
  // written by then.
  EXPECT_THROW(runSetup(rig.scripted.platform), ScriptExhausted);
  EXPECT_TRUE(fs::exists(kShopSettingsBackupFile));
  EXPECT_EQ(rig.text(25, 17, 30), "a new setup file SHOPDATA.EVC.");
  EXPECT_EQ(rig.cell(25, 17).foreground(), kYellow);
}

TEST_F(SetupFlowTest, CorruptFileStopsWithTheWarningShowing) {
  std::vector<std::string> rows = shopRows("Fr R 3x6 2 10 15.00 5.00 10.00 20.00");
  writeFile(kShopSettingsFile, lines(rows));
  SetupRig rig;
  try {
    runSetup(rig.scripted.platform);
    FAIL() << "a corrupt file must stop setup";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), RuntimeError::kBadNumber);
    EXPECT_EQ(error.line(), 7);
  }
  EXPECT_EQ(rig.text(3, 8, 30), "If this setup program does fin");
  // The read throws before the backup is written, so a file that cannot be read never replaces a
  // good backup.
  EXPECT_FALSE(fs::exists(kShopSettingsBackupFile));
}

TEST_F(SetupFlowTest, YesToTheSamplePrintsItAfterThePrinterTest) {
  const std::string file = lines(shopRows(kShopLine7));
  writeFile(kShopSettingsFile, file);
  SetupRig rig;
  // Port 2 is what the file already has and the forms are passed with Enter, so the sample must
  // match one made from the file's own settings.
  rig.keys(" " + settingsFormKeys('2') + kHelpKeys + kDocketFormKeys + "yNNN" + " ");
  runSetup(rig.scripted.platform);
  const ShopSettings read = parseShopSettings(file, SettingsExtent::kSetup);
  EXPECT_EQ(rig.printer.output, "\r\n" + sampleDocketText(read));
  EXPECT_NE(rig.printer.output.find("\x1b" "4" "SERVED BY" "\xFF" " ANNE      Time  +  DATE" "\x1b" "5"),
            std::string::npos);
}

TEST_F(SetupFlowTest, SampleGoesOutEvenWithNoPrinterConnected) {
  SetupRig rig;
  // With this status byte the printer does not count as ready, so the test line is not sent and
  // the output below begins with the sample itself.
  rig.printer.statusByte = 0x08;
  rig.keys(" " + settingsFormKeys('0') + kHelpKeys + kDocketFormKeys + "Y");
  EXPECT_THROW(runSetup(rig.scripted.platform), ScriptExhausted);
  EXPECT_EQ(rig.text(30, 8, 20), "No printer connected");
  EXPECT_EQ(rig.cell(30, 8).foreground(), kRed);
  EXPECT_EQ(rig.cell(30, 8).background(), kLightGrey);
  // The last question is still on the screen, so the message was written without clearing it.
  EXPECT_EQ(rig.text(18, 19, 42), "SHOPDATA.EVC.\"N\" will loose changes. Y / N");
  EXPECT_EQ(rig.printer.output, sampleDocketText(defaultShopSettings()));
}

TEST_F(SetupFlowTest, DocketAgainRepeatsTheDocketFormsWithTheNewValues) {
  SetupRig rig;
  rig.keys(" " + settingsFormKeys('1') + kHelpKeys);
  // The typed name ends with its own Enter, and five more pass the rest of the header form.
  rig.keys("My Shop\r" + enters(5) + "N" + enters(6) + "N" + enters(6) + "N" + enters(7) + "N" +
           enters(6) + "N");
  rig.keys("NY");                     // docket setup again, straight to the header form
  // The second round only presses Enter, so the name typed in the first must survive it. No help
  // keys come before it, since those pages are not shown again.
  rig.keys(enters(6) + "N" + enters(6) + "N" + enters(6) + "N" + enters(7) + "N" + enters(6) + "N");
  rig.keys("NNNY ");
  EXPECT_EQ(runSetup(rig.scripted.platform), 0);
  EXPECT_TRUE(rig.terminal.keys.empty());
  const std::string saved = readFile(kShopSettingsFile);
  // The space typed in the name is saved as character 255.
  EXPECT_NE(saved.find("\r\nMy\xFFShop\r\n"), std::string::npos);
}

TEST_F(SetupFlowTest, WholeSetupAgainStartsAtTheSalespeopleAndShowsTheHelpAgain) {
  SetupRig rig;
  rig.keys(" " + settingsFormKeys('1') + kHelpKeys + kDocketFormKeys + "NNY");
  // There is no leading space this time: the warning screen belongs to loading and is not
  // repeated.
  rig.keys(settingsFormKeys('2') + kHelpKeys + kDocketFormKeys + "NNNY" + " ");
  EXPECT_EQ(runSetup(rig.scripted.platform), 0);
  EXPECT_TRUE(rig.terminal.keys.empty());
  // The port chosen in the second round replaces the one from the first.
  EXPECT_NE(readFile(kShopSettingsFile).find("\r\nSERIAL2\r\n"), std::string::npos);
}

TEST_F(SetupFlowTest, FinishScreenWaitsForAKey) {
  SetupRig rig;
  // Enter is the answer to the save question. No key follows for the finish screen, so setup stops
  // there with its text showing.
  rig.keys(" " + settingsFormKeys('1') + kHelpKeys + kDocketFormKeys + "NNN\r");
  EXPECT_THROW(runSetup(rig.scripted.platform), ScriptExhausted);
  EXPECT_EQ(rig.text(26, 11, 27), "S E T U P   O F   Z E M L O");
  EXPECT_EQ(rig.text(31, 14, 17), "C O M P L E T E D");
  EXPECT_FALSE(fs::exists(kShopSettingsFile));  // Enter counts as no
}

}  // namespace
}  // namespace zemlo
