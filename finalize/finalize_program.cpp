#include "finalize_program.h"

#include "common/console/console_routines.h"
#include "common/datafiles/journal_tail.h"
#include "crash_recovery.h"
#include "daily_results.h"
#include "day_report.h"
#include "file_check.h"
#include "finalize_screens.h"
#include "journal_archive.h"
#include "period_steps.h"
#include "salesperson_results.h"
#include "screen_frame.h"
#include "common/console/text_placement.h"

namespace zemlo {
namespace {

void reportArchiveBlocked(FinalizeState& state) {
  Console& console = state.console();
  writeAt(console, 15, 20, "The archive " + datedFileName("RES", state.date) + " cannot be written here.",
          kBlack, kLightRed);
  writeAt(console, 15, 21, "No file was changed. Program stopped.", kBlack, kLightRed);
  longLowTone(console);
}

// The records of a transaction the register was cut off in, and a torn
// last record, are set aside before anything is counted, so no day's
// result, salesperson total, stock figure or archive holds a sale that did
// not end. The file check screen says so on a line of its own.
void setAsideUnfinishedJournal(FinalizeState& state) {
  const std::optional<JournalTailSetAside> setAside = setAsideJournalTail();
  if (setAside) writeAt(state.console(), 7, 20, describeSetAside(*setAside), kBlack, kYellow);
}

// Steps up to the questions: the title, the file check and the printer
// test. Returns false when the run must end; exitCode says how.
bool checkBeforeChanging(FinalizeState& state, int& exitCode) {
  Console& console = state.console();
  showTitleScreen(console);
  openDataFiles(state);
  state.date = readFinalizeDate(console);
  clearScreen(console, kBlack);
  exitCode = 0;
  if (!checkDataFiles(state)) return false;
  if (!journalArchivable(state)) {
    reportArchiveBlocked(state);
    exitCode = kArchiveBlockedExitCode;
    return false;
  }
  checkFilesOfRun(state.date);
  setAsideUnfinishedJournal(state);
  pressAnyKeyToContinue(console);
  clearScreen(console, kBlack);
  state.printerIsReady = printerReady(state.platform.printer);
  if (!state.printerIsReady) return true;
  runPrinterTest(state);
  pressAnyKeyToContinue(console);
  clearScreen(console, kBlack);
  return true;
}

void showResults(FinalizeState& state) {
  Console& console = state.console();
  showDayResults(state);
  pressAnyKeyToContinue(console);
  clearScreen(console, kBlue);
  showSalespersonResults(state);
  pressAnyKeyToContinue(console);
  clearScreen(console, kBlue);
}

}  // namespace

int runFinalize(Platform& platform) {
  recoverInterruptedRun();
  FinalizeState state(platform);
  int exitCode = 0;
  if (!checkBeforeChanging(state, exitCode)) return exitCode;
  // The stock figures are read while the questions wait for their keys and
  // the day is summed.
  startReadingPreviousStock(state);
  askQuestions(state);
  ProtectedRun run(filesChangedByRun(state.date));
  summariseDay(state);
  appendDayRecords(state);
  if (state.printerIsReady && state.printWanted) printDayReport(state);
  showResults(state);
  updateSalespersonFile(state);
  rebuildStockFigures(state);
  if (state.periodCloseWanted) closePeriod(state);
  archiveJournal(state);
  run.finish();
  showFinishBoxWithTune(state);
  return 0;
}

}  // namespace zemlo
