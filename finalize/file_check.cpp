#include "file_check.h"

#include <optional>
#include <string>
#include <vector>

#include "common/console/console_routines.h"
#include "common/datafiles/atomic_file.h"
#include "common/datafiles/data_file_read.h"
#include "common/datafiles/data_lines.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/price_list.h"
#include "common/base/runtime_error.h"
#include "common/datafiles/stock_file.h"
#include "crash_recovery.h"
#include "salesperson_results.h"
#include "screen_frame.h"
#include "common/console/text_placement.h"

namespace zemlo {
namespace {

constexpr char kDoubleHorizontal = '\xCD';

// Whether the file is there and reads to its end. A file that is there
// but cannot be read keeps its error, to be shown NOT OK and thrown by the
// check; taken as missing or empty, it would be rebuilt from nothing.
bool readableAtStart(const char* name, std::optional<RuntimeError>& error) {
  try {
    return dataFileReadable(name);
  } catch (const RuntimeError& e) {
    error = e;
    return false;
  }
}

bool hasNoLine(const std::optional<std::string>& bytes) { return !bytes || !DataLines(*bytes, "").next(); }

// An empty price list rebuilds SOLD.EVC empty: every stock line would go.
bool emptyWithStockLines() {
  return hasNoLine(readDataFile(kPriceListFile)) && !hasNoLine(readDataFile(kStockFile));
}

struct CheckedFile {
  int line;
  const char* label;
  const char* name;
  bool FinalizeState::*opened;
  std::optional<RuntimeError> FinalizeState::*readError;
  bool (*refused)(const FinalizeState&);  // opened, yet not fit to work from
  const char* refusal;                    // the reason shown for that
};

constexpr CheckedFile kCheckedFiles[] = {
    // A settings file cut short would leave the currency sign, the rounding
    // code or the tax rate empty in the day's results.
    {12, "The file SHOPDATA.EVC is ", kShopSettingsFile, &FinalizeState::settingsOpened,
     &FinalizeState::settingsReadError, [](const FinalizeState& s) { return !s.settingsComplete; },
     "The file SHOPDATA.EVC is incomplete. Run ZEMSETUP."},
    {15, "The file PRICELST.EVC is ", kPriceListFile, &FinalizeState::priceListOpened,
     &FinalizeState::priceListReadError, [](const FinalizeState& s) { return s.priceListEmptyWithStock; },
     "The file PRICELST.EVC is empty, but SOLD.EVC holds stock."},
    {18, "The file RESULT.EVC  is  ", kJournalFile, &FinalizeState::journalOpened,
     &FinalizeState::journalReadError, [](const FinalizeState&) { return false; }, ""},
};

// The reason a file that is there is NOT OK, in light red below the list;
// none for a file that is missing.
std::vector<std::string> reasonNotOk(const FinalizeState& state, const CheckedFile& file) {
  if (const std::optional<RuntimeError>& error = state.*file.readError)
    return {std::string("The file ") + file.name + " cannot be read:", error->reason() + "."};
  if (state.*file.opened && file.refused(state)) return {file.refusal};
  return {};
}

void reportNotOk(Console& console, std::vector<std::string> lines) {
  if (lines.empty()) return;
  lines.push_back("No file was changed. Program stopped.");
  for (size_t i = 0; i < lines.size(); ++i)
    writeAt(console, 15, 20 + static_cast<int>(i), lines[i], kBlack, kLightRed);
}

void drawCheckScreen(Console& console) {
  drawScreenFrame(console, kBlack, kLightGreen);
  writeAt(console, 26, 3, "THE PROGRAM CHECKED THE FILES", kBlack, kYellow);
  writeAt(console, 26, 4, std::string(29, kDoubleHorizontal), kBlack, kYellow);
  writeAt(console, 15, 6, "SHOPDATA, PRICELST, RESULT, SPERSON, DAYBYDAY, SOLD", kBlack, kYellow);
  writeAt(console, 15, 7, std::string(51, kDoubleHorizontal), kBlack, kYellow);
  writeAt(console, 15, 23, "All files must be  OK  or the program will not work.", kBlack, kYellow);
}

}  // namespace

void openDataFiles(FinalizeState& state) {
  state.journalOpened = readableAtStart(kJournalFile, state.journalReadError);
  state.priceListOpened = readableAtStart(kPriceListFile, state.priceListReadError);
  state.priceListEmptyWithStock = state.priceListOpened && emptyWithStockLines();
  if (!readableAtStart(kShopSettingsFile, state.settingsReadError)) return;
  bool complete = false;
  std::optional<ShopSettings> settings = readShopSettings(SettingsExtent::kFinalize, ".", &complete);
  state.settingsOpened = settings.has_value();
  state.settingsComplete = complete;
  if (settings) state.settings = std::move(*settings);
}

bool checkDataFiles(FinalizeState& state) {
  Console& console = state.console();
  drawCheckScreen(console);
  for (const CheckedFile& file : kCheckedFiles) {
    const std::vector<std::string> reason = reasonNotOk(state, file);
    const bool ok = state.*file.opened && reason.empty();
    writeAt(console, 22, file.line, std::string(file.label) + (ok ? ">>   OK   <<" : ">> NOT OK <<"),
            kBlack, kWhite);
    if (!ok) {
      reportNotOk(console, reason);
      longLowTone(console);
      if (state.*file.readError) throw *(state.*file.readError);
      return false;
    }
  }
  // SPERSON.EVC is rewritten only after the day's block went into
  // DAYBYDAY.EVC; a bad number found there would leave the day counted
  // once already when the run is made again, so it is read before any file
  // changes.
  checkSalespersonFile(state.settings);
  return true;
}

void checkFilesOfRun(const FinalizeDate& date) {
  for (const RunFile& file : filesChangedByRun(date)) {
    dataFileReadable(file.name);
    writableTarget(file.name);
  }
}

void runPrinterTest(FinalizeState& state) {
  Console& console = state.console();
  drawScreenFrame(console, kBlack, kLightGreen);
  writeClockLine(console, state.date, kColonSeparator, kBlack, kLightGreen);
  writeAt(console, 30, 6, "TESTING THE PRINTER", kBlack, kYellow);
  writeAt(console, 30, 7, std::string(19, kDoubleHorizontal), kBlack, kYellow);
  writeAt(console, 19, 10, "printing a line  \"OK\"  and 2 line feed's", kBlack, kYellow);
  if (!state.printerIsReady) return;
  if (!state.platform.printer.write(" OK\r\n \r\n \r\n"))
    throw RuntimeError(RuntimeError::kWriteFailed, kPrinterName, 0);
  console.pause(1000);
  writeAt(console, 36, 13, "D O N E", kBlack, kYellow);
  writeAt(console, 34, 14, "\xC4\xC4\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xC4\xC4", kBlack, kYellow);
  writeAt(console, 26, 19, "If the printer did not work,", kBlack, kLightMagenta);
  writeAt(console, 13, 21, "then check the connections and switches and try again.", kBlack, kLightMagenta);
}

}  // namespace zemlo
