#include "startup.h"

#include <fstream>
#include <optional>
#include <string>

#include "common/console/console_routines.h"
#include "code_field.h"
#include "common/datafiles/data_file_read.h"
#include "common/datafiles/interrupted_run.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/journal_tail.h"
#include "common/devices/child_programs.h"
#include "hardware_check.h"
#include "sale_screen.h"

namespace zemlo {

namespace {

void showLoading(Console& console) {
  console.selectArea(1, 1, 80, 25, kBlue, kYellow);
  console.clearArea();
  console.writeText(" Loading ZEMLO36, please switch printer on and wait.\r\n");
  calibratePauses(console);
  console.pause(console.pauses.shortPause);
}

void showCorruptionWarning(Console& console) {
  console.showCursor(false);
  console.selectArea(1, 1, 80, 25, kBlue, kYellow);
  console.clearArea();
  drawDoubleFrame(console, 2, 1, 79, 25, kBlue, kYellow);
  console.moveCursor(5, 11);
  console.writeText("NOTE: If the files  SHOPDATA.EVC or  PRICELST.EVC is not setup correctly");
  console.moveCursor(5, 15);
  console.writeText("or are corrupt, the ZEMLO36 will now stop or \"hang\" with a runtime error.");
}

void showSettingsStop(Console& console, const char* text) {
  console.clearArea();
  console.moveCursor(15, 10);
  console.writeText(text);
}

void showIncompleteSettingsStop(Console& console) {
  showSettingsStop(console, "The file SHOPDATA.EVC is incomplete. Program stopped.");
  console.moveCursor(15, 12);
  console.writeText("Run ZEMSETUP and save the settings again.");
}

// A file that ends before its 38th line (a copy broken off, an end-of-file
// mark typed into it) would leave tax, rounding, the currency sign and the
// docket words empty, and the till would sell on without them. Such a file,
// an empty one included, stops the register; setup still reads it and
// saves it whole. Settings that name no salesperson a key can pick would
// hold the till at the salesperson prompt for good, with Ctrl+C switched
// off; the register stops as for missing settings instead.
// Returns the stop, shown on the screen, or nothing when the settings and
// what is derived from them are in the state.
std::optional<StartUpResult> readSettingsOrStop(RegisterState& state) {
  bool complete = false;
  std::optional<ShopSettings> settings = readShopSettings(SettingsExtent::kRegister, ".", &complete);
  if (!settings) {
    showSettingsStop(state.console(), "The file SHOPDATA.EVC is missing. Program stopped.");
    return StartUpResult::kSettingsMissing;
  }
  if (!complete) {
    showIncompleteSettingsStop(state.console());
    return StartUpResult::kSettingsIncomplete;
  }
  if (!hasUsableSalesperson(*settings)) {
    showSettingsStop(state.console(), "The file SHOPDATA.EVC holds no salesperson. Program stopped.");
    return StartUpResult::kNoSalesperson;
  }
  state.settings = std::move(*settings);
  state.derived = deriveSettings(state.settings);
  return std::nullopt;
}

void buildPriceList(RegisterState& state) {
  const WorkingPriceListBuild build = buildWorkingPriceList(state.derived.stockKeepingOn);
  state.stockFilePresent = build.stockFilePresent;
  if (build.priceListFound) return;
  Console& console = state.console();
  console.clearArea();
  console.moveCursor(4, 20);
  console.writeText("The PRICELIST not found. Use the RECORD function to set up a pricelist.");
  console.pause(console.pauses.longPause);
}

void probeDevices(RegisterState& state) {
  Console& console = state.console();
  readDateText(console);
  readTimeText(console);
  state.com1Drawer = probeSerialPort(console, state.platform.serial, "COM1");
  state.com2Drawer = probeSerialPort(console, state.platform.serial, "COM2");
  hardwareCheck(state);
  if (state.printerIsReady) printerTestLine(state);
  pressAnyKey(console);
}

void writeStartRecord(RegisterState& state) {
  const DateTexts& texts = state.console().dateTexts;
  JournalStart record;
  record.day = texts.day;
  record.month = texts.month;
  record.year = texts.year;
  record.hour = texts.hour;
  record.minute = texts.minute;
  appendJournalStart(state.journal, record);
}

// A record torn by a power cut, and the records of a sale the register was
// cut off in (no total record), are set aside before the day's records are
// added after them, so finalize never counts them; the user is told where
// they went.
void setAsideUnfinishedJournal(Console& console) {
  const std::optional<JournalTailSetAside> setAside = setAsideJournalTail();
  if (!setAside) return;
  console.clearArea();
  console.moveCursor(5, 12);
  console.writeText(describeSetAside(*setAside));
  pressAnyKey(console);
}

// A finalize run cut short (a power cut) leaves its files half changed; the
// register puts them back before it reads or appends to any of them, so its
// appends are not lost when finalize later undoes the run itself. The
// salesperson is told, as the day's results are not counted yet.
void undoInterruptedFinalize(Console& console) {
  if (!recoverInterruptedRun()) return;
  console.clearArea();
  console.moveCursor(5, 12);
  console.writeText("An interrupted finalize run was undone; run finalize again at the day end.");
  pressAnyKey(console);
}

void showFilesNotOk(Console& console) {
  console.clearArea();
  console.moveCursor(20, 12);
  console.writeText("One or more of the FILES are  >> NOT OK <<");
  pressAnyKey(console);
}

}  // namespace

bool workingPriceListOpens() {
  std::ifstream file(kWorkingPriceListFile, std::ios::binary);
  return file.is_open();
}

StartUpResult startUp(RegisterState& state) {
  Console& console = state.console();
  showLoading(console);
  runChildProgram(console, state.platform.children, "ZEMSTART.EXE", "");
  undoInterruptedFinalize(console);
  showCorruptionWarning(console);
  if (const std::optional<StartUpResult> stop = readSettingsOrStop(state)) return *stop;
  // A journal that is there but cannot be read stops the start-up with its
  // read error before any file changes: the day's sales would go after
  // records that finalize cannot count. The price list and the stock file
  // are read by the build, which stops so too.
  dataFileReadable(kJournalFile);
  buildPriceList(state);
  pressAnyKey(console);
  setAsideUnfinishedJournal(console);
  const bool journalOpened = openJournal(state.journal);
  const bool filesOk = journalOpened && workingPriceListOpens();
  probeDevices(state);
  if (journalOpened) writeStartRecord(state);
  closeJournal(state.journal);
  if (filesOk) return StartUpResult::kFilesOk;
  showFilesNotOk(console);
  return StartUpResult::kFilesNotOk;
}

}  // namespace zemlo
