#include "register_program.h"

#include <gtest/gtest.h>

#include "common/datafiles/stock_file.h"
#include "common/devices/program_runner.h"
#include "common/testing/killed_run.h"
#include "idle_clock.h"
#include "register_test_support.h"
#include "startup.h"
#include "transaction_commands.h"

namespace zemlo {
namespace {

const std::string kStartRecord = "* START   5 Mar 26           9:07\r\n";
const std::string kZeroTotalRecord =
    "# Total*      0.00      0.00      0.00      0.00        0.00        0.00    0.00 \r\n";
// Past the start-up: the key after the price list and after the hardware check.
const std::string kStartUpKeys = "  ";
// DAYEND at the after-transaction prompt, a key for the takings, N to finish.
const std::string kDayEndKeys = "dayend n";

class RegisterProgramTest : public ::testing::Test, public RegisterFixture {
 protected:
  void SetUp() override {
    scripted.clock.current = DateTime{2026, 3, 5, 9, 7, 0};
    writeFile("SHOPDATA.EVC", shopSettingsFile());
    writeFile("PRICELST.EVC", priceListFile());
  }
  int run(const std::string& keys) { return run({keys}); }
  // Each burst is typed at once, with a short gap before the next.
  int run(std::initializer_list<std::string> bursts) {
    for (const std::string& keys : bursts) scripted.terminal.pushKeys(keys);
    return runRegister(scripted.platform);
  }
  using Calls = std::vector<ScriptedLauncher::Call>;
};

TEST_F(RegisterProgramTest, MissingSettingsStopsAtOnceWithExitCodeZero) {
  std::filesystem::remove("SHOPDATA.EVC");
  scripted.launcher.programs.insert("ZEMSTART.EXE");
  std::string loadingLine;
  int shortPause = 0;
  scripted.launcher.onRun = [&](std::string_view, std::string_view) {
    loadingLine = text(1, 1, 52);
    shortPause = scripted.console.pauses.shortPause;
  };
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(loadingLine, " Loading ZEMLO36, please switch printer on and wait.");
  EXPECT_GT(shortPause, 0);  // calibrated before the opening screen
  EXPECT_EQ(text(15, 10, 50), "The file SHOPDATA.EVC is missing. Program stopped.");
  EXPECT_EQ(scripted.launcher.calls, (Calls{{"ZEMSTART.EXE", ""}}));
  EXPECT_FALSE(exists("RESULT.EVC"));
}

// Settings that read without error but name no salesperson a key could
// pick must not hold the till at the salesperson prompt.
TEST_F(RegisterProgramTest, SettingsWithNoUsableSalespersonStopAtOnce) {
  std::string lowerCase = shopSettingsFile();
  lowerCase[0] = 'a';
  lowerCase[12] = 'b';
  std::string fillersOnly = shopSettingsFile();
  fillersOnly[0] = fillersOnly[12] = '\xFF';
  std::string noLetters = shopSettingsFile();
  noLetters[0] = '7';
  noLetters[12] = '$';
  const std::pair<const char*, std::string> cases[] = {
      {"lower-case codes", lowerCase},
      {"fillers only", fillersOnly},
      {"digits and record marks", noLetters},
  };
  for (const auto& [what, settings] : cases) {
    writeFile("SHOPDATA.EVC", settings);
    EXPECT_EQ(run(""), 0) << what;
    EXPECT_EQ(text(15, 10, 60), "The file SHOPDATA.EVC holds no salesperson. Program stopped.") << what;
    EXPECT_FALSE(exists("RESULT.EVC")) << what;
  }
}

// A settings file that ends before its 38th line would leave tax, rounding,
// the currency sign and the docket words empty; the till must not sell on
// without them. An empty file is one of these.
TEST_F(RegisterProgramTest, IncompleteSettingsStopAtOnce) {
  const std::string whole = shopSettingsFile();
  const auto firstLines = [&](int count) {
    size_t end = 0;
    for (int i = 0; i < count; ++i) end = whole.find("\r\n", end) + 2;
    return whole.substr(0, end);
  };
  std::string markInLine2 = whole;
  markInLine2.replace(markInLine2.find("BBen      "), 10, "BBe\x1A" "n     ");
  const std::pair<const char*, std::string> cases[] = {
      {"end-of-file mark in line 2", markInLine2},
      {"ends after line 37", firstLines(37)},
      {"ends after line 7", firstLines(7)},
      {"empty", ""},
      {"blank lines", "\r\n\r\n\r\n"},
  };
  // A sale typed ahead: salesperson A, MILK1 confirmed, 1 item, F.
  const std::string sale = "a" "milk1\r" "y" "1\r" "f\r";
  scripted.terminal.pushKeys(sale);
  for (const auto& [what, settings] : cases) {
    writeFile("SHOPDATA.EVC", settings);
    EXPECT_EQ(runRegister(scripted.platform), 0) << what;
    EXPECT_EQ(text(15, 10, 53), "The file SHOPDATA.EVC is incomplete. Program stopped.") << what;
    EXPECT_EQ(text(15, 12, 41), "Run ZEMSETUP and save the settings again.") << what;
    EXPECT_EQ(scripted.terminal.keys.size(), sale.size()) << what << ": no key read";
    EXPECT_FALSE(exists("RESULT.EVC")) << what;
    EXPECT_FALSE(exists("PRICELST.$$$")) << what;
    EXPECT_EQ(scripted.printer.output, "") << what;
    EXPECT_EQ(readFile("SHOPDATA.EVC"), settings) << what;
  }
}

// A junk line an editor left in the price list stops the register at
// start-up, before the salesperson prompt and any docket, naming the file
// the shop edits and the line.
TEST_F(RegisterProgramTest, AJunkPriceListLineStopsTheStartUpNamingIt) {
  std::string list = priceListFile();
  list.insert(list.find('\n') + 1, "Milk 2 litre at 1.80\r\n");
  writeFile("PRICELST.EVC", list);
  std::string report;
  EXPECT_EQ(runProgramOn(scripted.platform, runRegister, [&](const std::string& m) { report = m; }), 106);
  EXPECT_EQ(report, "Runtime error 106 in PRICELST.EVC line 2");
  EXPECT_EQ(scripted.printer.output, "");
  EXPECT_FALSE(exists("PRICELST.$$$"));
}

// A record torn by a power cut, and the items of a sale the register was
// cut off in, are set aside at the next start with one line, before the
// start record goes after the last whole, finished transaction.
TEST_F(RegisterProgramTest, AJournalTailThatNoTransactionFinishedIsSetAsideAtStartUp) {
  const std::string items = "A PEN            2      0.40      0.80      0.80        1.60        9:07\r\n"
                            "A RULER          1      0.70      1.50      1.50        1.50        9:07\r\n";
  struct Case {
    std::string kept, tail, setAside, message;
  };
  const Case cases[] = {
      {kStartRecord, "A MILK1    1   0.6", "A MILK1    1   0.6\r\n",
       "The last record of RESULT.EVC was torn; it was moved to RESULT.TRN."},
      {kStartRecord + kZeroTotalRecord, items, items, "An unfinished sale of 2 items was set aside in RESULT.TRN"},
  };
  for (const Case& c : cases) {
    writeFile("RESULT.EVC", c.kept + c.tail);
    std::filesystem::remove("RESULT.TRN");
    scripted.terminal.keys.clear();
    scripted.terminal.pushKeys(" ");
    std::string message;
    try {
      startUp(state);
    } catch (const ScriptExhausted&) {
      message = text(5, 12, 72);
    }
    EXPECT_EQ(message, c.message + std::string(72 - c.message.size(), ' '));
    EXPECT_EQ(readFile("RESULT.TRN"), c.setAside);
    EXPECT_EQ(readFile("RESULT.EVC"), c.kept) << "nothing else changed";

    scripted.terminal.pushKeys(" " + kStartUpKeys);
    EXPECT_EQ(startUp(state), StartUpResult::kFilesOk);
    EXPECT_EQ(readFile("RESULT.EVC"), c.kept + kStartRecord);
  }
}

// A finalize run killed part way (the stock file half rebuilt, the journal
// archived and deleted) is undone before the register builds its working
// copy or opens the journal, and the salesperson is told once.
TEST_F(RegisterProgramTest, AnInterruptedFinalizeRunIsUndoneAtStartUp) {
  const std::string stock =
      formatStockRecordLine(' ', "MILK1 ", 20, 7, Amount::fromCents(60), Amount::fromCents(99)) + "\r\n" +
      formatStockRecordLine('$', "CLEAN ", 0, 0, Amount(), Amount()) + "\r\n";
  const std::string yesterday = "* START   4 Mar 26           9:00\r\n" + kZeroTotalRecord;
  writeFile("SOLD.EVC", stock);
  writeFile("RESULT.EVC", yesterday);
  leaveKilledRun({{"SOLD.EVC"}, {"SOLD.$$$"}, {"RESULT.EVC"}, {"RES26Mar.04"}}, directory.path(), [&] {
    writeFile("SOLD.$$$", stock);
    writeFile("SOLD.EVC", stock.substr(0, 30));
    writeFile("RES26Mar.04", yesterday);
    std::filesystem::remove("RESULT.EVC");
  });
  std::string message;
  try {
    startUp(state);
  } catch (const ScriptExhausted&) {
    message = text(5, 12, 74);
  }
  EXPECT_EQ(message, "An interrupted finalize run was undone; run finalize again at the day end.");
  EXPECT_EQ(readFile("SOLD.EVC"), stock);
  EXPECT_EQ(readFile("RESULT.EVC"), yesterday);
  for (const char* gone : {"SOLD.$$$", "RES26Mar.04", kRunMarkerFile, kRunBackupFolder, "PRICELST.$$$"})
    EXPECT_FALSE(exists(gone)) << gone;

  // The next start finds nothing to undo and works on the files put back.
  scripted.terminal.pushKeys(kStartUpKeys);
  EXPECT_EQ(startUp(state), StartUpResult::kFilesOk);
  EXPECT_TRUE(scripted.terminal.keys.empty()) << "no second message";
  EXPECT_EQ(readFile("PRICELST.$$$").substr(0, 71),
            " MILK1  Milk 1 litre                     0.60       0.99    20      7\r\n");
  EXPECT_EQ(readFile("RESULT.EVC"), yesterday + kStartRecord);
}

TEST_F(RegisterProgramTest, StartUpWarnsAboutCorruptFiles) {
  EXPECT_THROW(run(""), ScriptExhausted);  // at the first key prompt
  EXPECT_EQ(text(5, 11, 72),
            "NOTE: If the files  SHOPDATA.EVC or  PRICELST.EVC is not setup correctly");
  EXPECT_EQ(text(5, 15, 73),
            "or are corrupt, the ZEMLO36 will now stop or \"hang\" with a runtime error.");
  EXPECT_EQ(text(26, 25, 27), " Press any key to continue ");
}

TEST_F(RegisterProgramTest, StartUpShowsTheHardwareCheck) {
  EXPECT_THROW(run(" "), ScriptExhausted);  // at the second key prompt
  EXPECT_EQ(text(14, 8, 52), "The program is testing the SERIAL and PARALLEL ports");
  EXPECT_EQ(text(31, 12, 16), "printer is ready");
  EXPECT_EQ(text(27, 15, 26), "NO cash register connected");
  EXPECT_EQ(text(13, 19, 50), "The printer will now print a line and feed 3 lines");
}

TEST_F(RegisterProgramTest, StartUpBuildsTheWorkingCopyAndWritesTheStartRecord) {
  scripted.terminal.pushKeys(kStartUpKeys);
  EXPECT_EQ(startUp(state), StartUpResult::kFilesOk);
  const std::string milk = " MILK1  Milk 1 litre                     0.60       0.99    20";
  const std::string clean = "$CLEAN  Cleaning materials               0.00       0.00     0";
  EXPECT_EQ(readFile("PRICELST.$$$"),
            milk + "   " + "   0\r\n" + clean + "   " + "   0\r\n");
  EXPECT_EQ(readFile("RESULT.EVC"), kStartRecord);
  EXPECT_EQ(scripted.printer.output, std::string(31, '-') + "\r\n\r\n\r\n\r\n");
  EXPECT_FALSE(state.journal.isOpen());
  EXPECT_TRUE(state.derived.taxOn && state.derived.roundingOn && state.derived.stockKeepingOn);
}

TEST_F(RegisterProgramTest, DrawerOnlyDayWritesSevenZeroAmountsAndClosesTheDay) {
  EXPECT_EQ(run({kStartUpKeys, "a", "drawer" + kDayEndKeys}), 0);
  EXPECT_EQ(readFile("RESULT.EVC"), kStartRecord + kZeroTotalRecord);
  EXPECT_FALSE(exists("PRICELST.$$$"));
  EXPECT_NE(scripted.printer.output.find(" CASH IN TILL $        0.00\r\n"), std::string::npos);
  EXPECT_EQ(scripted.launcher.calls, (Calls{{"ZEMSTART.EXE", ""}}));
  EXPECT_TRUE(scripted.console.breakChecking());
  EXPECT_TRUE(scripted.terminal.keys.empty());
}

TEST_F(RegisterProgramTest, BreakCheckingIsOffForTheDayAndOnForFinalize) {
  scripted.launcher.programs = {"LIST.COM", "ZEMLO36F.EXE"};
  std::vector<bool> breakChecking;
  scripted.launcher.onRun = [&](std::string_view, std::string_view) {
    breakChecking.push_back(scripted.console.breakChecking());
  };
  EXPECT_EQ(run({kStartUpKeys, "a", "lister" "drawer" "dayend" " y"}), 0);
  EXPECT_EQ(scripted.launcher.calls, (Calls{{"ZEMSTART.EXE", ""},
                                            {"LIST.COM", ""},
                                            {"ZEMSTART.EXE", "END"},
                                            {"ZEMLO36F.EXE", ""}}));
  EXPECT_EQ(breakChecking, (std::vector<bool>{false, true}));
  EXPECT_EQ(readFile("RESULT.EVC"), kStartRecord + kZeroTotalRecord);
}

TEST_F(RegisterProgramTest, FWithNothingBookedWritesNoTotalRecord) {
  EXPECT_EQ(run({kStartUpKeys, "a", "f\r" + kDayEndKeys}), 0);
  EXPECT_EQ(readFile("RESULT.EVC"), kStartRecord);
}

TEST_F(RegisterProgramTest, EscapeBeforeAnyArticleStartsANewTransaction) {
  EXPECT_EQ(run({kStartUpKeys, "a", "\x1b", "b", "drawer" + kDayEndKeys}), 0);
  EXPECT_EQ(readFile("RESULT.EVC"), kStartRecord + kZeroTotalRecord);
}

TEST_F(RegisterProgramTest, AnotherDrawerTransactionFollowsEnterAndTheIdleClock) {
  EXPECT_EQ(run({kStartUpKeys, "a", "drawer\r", "b", "drawer" + kDayEndKeys}), 0);
  EXPECT_EQ(readFile("RESULT.EVC"), kStartRecord + kZeroTotalRecord + kZeroTotalRecord);
}

TEST_F(RegisterProgramTest, MissingPriceListMeansFilesNotOk) {
  std::filesystem::remove("PRICELST.EVC");
  EXPECT_THROW(run(kStartUpKeys), ScriptExhausted);
  EXPECT_EQ(text(20, 12, 42), "One or more of the FILES are  >> NOT OK <<");
  EXPECT_EQ(readFile("RESULT.EVC"), kStartRecord);
}

TEST_F(RegisterProgramTest, FilesNotOkGoesToTheDayEndWithZeroTakings) {
  std::filesystem::remove("PRICELST.EVC");
  EXPECT_EQ(run(kStartUpKeys + " " + " n"), 0);
  EXPECT_EQ(readFile("RESULT.EVC"), kStartRecord);
  EXPECT_NE(scripted.printer.output.find("    TOTAL     $        0.00\r\n"), std::string::npos);
}

TEST_F(RegisterProgramTest, SaleScreenAtTheSalespersonPrompt) {
  scripted.terminal.idlePollLimit = 1;  // stops before the prompt's first wait
  EXPECT_THROW(run(kStartUpKeys), ScriptExhausted);
  EXPECT_EQ(text(1, 13, 60).substr(2), std::string(24, ' ') + "Please enter your sales code." +
                                           std::string(5, ' '));
  EXPECT_EQ(text(59, 1, 18), " 5 Mar 26 \xCD  9:07 ");
  EXPECT_EQ(text(2, 25, 1), "\xC8");
  const std::pair<int, const char*> labels[] = {{3, "Sales Person Code >"},
                                                {5, "Item Code or  \"F\"  >"},
                                                {9, "Is this correct Y/N >"},
                                                {11, "How many items ?   >"}};
  for (const auto& [line, label] : labels) EXPECT_EQ(text(9, line, 40).find(label), 0u) << label;
  EXPECT_EQ(text(45, 5, 22), "Cash-cheQue-crediT ? >");
  const Cell salesperson = scripted.console.screen().at(35, 3);
  EXPECT_EQ(salesperson.background(), kCyan);                               // cyan while waiting
  EXPECT_EQ(scripted.console.screen().at(62, 7).background(), kLightGrey);  // a blank field
  EXPECT_EQ(scripted.console.screen().at(10, 20).background(), kGreen);     // the sale list
  EXPECT_FALSE(scripted.console.breakChecking());
}

TEST_F(RegisterProgramTest, CodePromptAfterTheSalespersonKey) {
  EXPECT_THROW(run(kStartUpKeys + "a"), ScriptExhausted);
  EXPECT_EQ(text(3, 13, 69), std::string(8, ' ') +
                                 "Please enter the article code, or \"F\" and <\xC4\xD9 to finish sale.");
  EXPECT_EQ(text(35, 3, 1), "A");
  EXPECT_EQ(scripted.console.screen().at(30, 5).background(), kCyan);
}

class DispatchTest : public ::testing::Test, public RegisterFixture {};

TEST_F(DispatchTest, PettyReturnAndDrawerAreRefusedDuringASale) {
  const std::pair<const char*, const char*> cases[] = {
      {"PETTY ", "Can't mix PETTY and SALES"},
      {"RETURN", "Can't mix RETURN Z SALES"},
      {"DRAWER", " Code not found us > NEW < "},  // looked up as an article code
  };
  for (const auto& [code, message] : cases) {
    state.saleInProgress = true;
    const CodeResult result = dispatchCode(state, code);
    EXPECT_EQ(result.outcome, CodeOutcome::kBackToCodePrompt) << code;
    EXPECT_EQ(text(9, 7, std::string(message).size()), message);
  }
}

TEST_F(DispatchTest, FinishWithASubtotalBelowOneCentSkipsTheTransactionEnd) {
  for (const char* code : {"F     ", "FFFFFF"}) {
    state.sale.subtotal = Amount::fromMicros(9'999);
    EXPECT_EQ(dispatchCode(state, code).outcome, CodeOutcome::kAfterTransaction) << code;
  }
}

TEST_F(DispatchTest, DrawerOnlyZeroesTheTenders) {
  state.sale.cash = state.sale.subtotal = Amount::fromCents(500);
  const CodeResult result = dispatchCode(state, "DRAWER");
  EXPECT_EQ(result.outcome, CodeOutcome::kTransactionEnd);
  EXPECT_EQ(result.kind, DocketKind::kDrawer);
  EXPECT_TRUE(state.sale.cash.isZero() && state.sale.subtotal.isZero());
}

TEST_F(DispatchTest, EditorNotFoundShowsItsMessageAndRedraws) {
  std::string shown;
  scripted.launcher.onRun = nullptr;
  const CodeResult result = dispatchCode(state, "EDITOR");
  EXPECT_EQ(result.outcome, CodeOutcome::kBackToCodePrompt);
  EXPECT_EQ(scripted.launcher.calls, (std::vector<ScriptedLauncher::Call>{{"EDIT.EXE", ""}}));
  EXPECT_EQ(text(9, 3, 19), "Sales Person Code >");
}

TEST(IdleClock, EndsWithTheWaitingKeyLeftForTheNextPrompt) {
  RegisterFixture fixture;
  fixture.scripted.terminal.pushKeys("a");
  runIdleClock(fixture.state);
  EXPECT_EQ(fixture.scripted.console.readKey(), 'a');
  EXPECT_EQ(fixture.scripted.console.screen().at(1, 1).background(), kBlack);
}

// The clock's 999th step lands on column 68 of line 25, so its last
// character takes column 80 of the bottom line. That must not scroll the
// screen: after every step the screen is blank again. Each step asks for a
// key twice, while it shows the time and when it has cleared it.
TEST(IdleClock, NeverScrollsTheScreen) {
  for (int steps = 995; steps <= 1005; ++steps) {
    RegisterFixture fixture;
    fixture.scripted.terminal.idlePollLimit = 2 * steps + 1;
    EXPECT_THROW(runIdleClock(fixture.state), ScriptExhausted);
    for (int line = 1; line <= 25; ++line)
      EXPECT_EQ(fixture.text(1, line, 80), std::string(80, ' ')) << steps << " steps, line " << line;
  }
}

}  // namespace
}  // namespace zemlo
