#include "file_check.h"

#include <fcntl.h>
#include <unistd.h>

#include "common/console/console_routines.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/runtime_error.h"
#include "salesperson_results.h"
#include "screen_text.h"

namespace zemlo {
namespace {

constexpr char kDoubleHorizontal = '\xCD';

bool opensForReading(const char* name) {
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

struct CheckedFile {
  int line;
  const char* label;
  bool FinalizeState::*opened;
  bool FinalizeState::*whole;  // null when opening is all that is checked
};

constexpr CheckedFile kCheckedFiles[] = {
    {12, "The file SHOPDATA.EVC is ", &FinalizeState::settingsOpened, &FinalizeState::settingsComplete},
    {15, "The file PRICELST.EVC is ", &FinalizeState::priceListOpened, nullptr},
    {18, "The file RESULT.EVC  is  ", &FinalizeState::journalOpened, nullptr},
};

// A settings file cut short would leave the currency sign, the rounding
// code or the tax rate empty in the day's results; it opened, so the
// reason is told apart from a missing file.
void reportIncompleteSettings(Console& console) {
  writeAt(console, 15, 20, "The file SHOPDATA.EVC is incomplete. Run ZEMSETUP.", kBlack, kLightRed);
  writeAt(console, 15, 21, "No file was changed. Program stopped.", kBlack, kLightRed);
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
  state.journalOpened = opensForReading(kJournalFile);
  state.priceListOpened = opensForReading(kPriceListFile);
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
    const bool cutShort = state.*file.opened && file.whole && !(state.*file.whole);
    const bool ok = state.*file.opened && !cutShort;
    writeAt(console, 22, file.line, std::string(file.label) + (ok ? ">>   OK   <<" : ">> NOT OK <<"),
            kBlack, kWhite);
    if (!ok) {
      if (cutShort) reportIncompleteSettings(console);
      longLowTone(console);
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

void testPrinter(FinalizeState& state) {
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
