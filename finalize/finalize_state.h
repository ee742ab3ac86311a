// The finalize program's run-wide state: the settings (lines 1 to 7), the
// open flags of the file check, the printer, the two answers, the run's
// date and the sums of the day. One FinalizeState lives for the whole run
// of ZEMLO36F and is passed to every screen and pass.
#pragma once

#include <optional>
#include <string>

#include "common/base/runtime_error.h"
#include "common/datafiles/journal_scan.h"
#include "common/datafiles/shop_settings.h"
#include "common/devices/platform.h"
#include "closed_stock.h"
#include "day_totals.h"
#include "dated_names.h"
#include "previous_stock_read.h"

namespace zemlo {

struct FinalizeState {
  explicit FinalizeState(Platform& p) : platform(p) {}
  FinalizeState(const FinalizeState&) = delete;
  FinalizeState& operator=(const FinalizeState&) = delete;

  Console& console() { return platform.console; }

  Platform& platform;
  ShopSettings settings;  // lines 1 to 7 of SHOPDATA.EVC

  // Whether each required file could be opened for reading at start.
  bool journalOpened = false;
  bool priceListOpened = false;
  bool settingsOpened = false;
  bool settingsComplete = false;  // SHOPDATA.EVC held lines 1 to 7 whole
  // The read error of a required file that is there but cannot be read.
  std::optional<RuntimeError> journalReadError;
  std::optional<RuntimeError> priceListReadError;
  std::optional<RuntimeError> settingsReadError;
  // PRICELST.EVC holds no line while SOLD.EVC holds stock lines, which a
  // rebuild from it would drop.
  bool priceListEmptyWithStock = false;

  bool printerIsReady = false;     // probed once at start
  bool periodCloseWanted = false;  // "Y" to the rename question
  bool printWanted = false;        // "Y" to the print question

  FinalizeDate date;

  DayTotals totals;
  std::string dayTitle;  // the text of the journal's last start record
  SalespersonTallies tallies;
  std::string dayBlock;  // the DAYBYDAY.EVC lines of this run, appended at once
  // The journal's sums per code, read with the day's sums for the stock
  // figures; none when summariseDay did not read RESULT.EVC to its end.
  std::optional<JournalCodeIndex> journalSums;
  // Made by the stock rebuild when a period close follows.
  std::optional<ClosedStock> closedStock;
  // SOLD.EVC's figures, read while the day is summed, for the stock rebuild.
  PreviousStockRead previousStock;
};

}  // namespace zemlo
