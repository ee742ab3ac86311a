// The stock figures and the period close of a finalize run, with their
// screens, over the passes that work on the shop folder.
#include "period_steps.h"

#include <filesystem>

#include "balance_sheet.h"
#include "period_close.h"
#include "salesperson_results.h"
#include "screen_frame.h"
#include "stock_figures.h"
#include "working_box.h"

namespace zemlo {

void startReadingPreviousStock(FinalizeState& state) {
  if (std::filesystem::exists(kPriceListFile)) state.previousStock.start();
}

void rebuildStockFigures(FinalizeState& state) {
  Console& console = state.console();
  // Without a price list (the file check has ended the run then) the stock
  // file is left as it is rather than rebuilt empty, and SOLD.EVC is not
  // read: an error a read ahead met is dropped with it.
  if (!std::filesystem::exists(kPriceListFile)) return;
  const std::optional<StockFileIndex> previous = state.previousStock.take();
  drawWorkingBox(state);
  bool stockKeeping = state.settings.lowStockFactor >= 1;
  // A period close to follow gets SOLD.EVC written closed here, once.
  ClosedStock* close = state.periodCloseWanted ? &state.closedStock.emplace() : nullptr;
  int64_t entries = 0;
  EntryCounter onScreen = entryCountOnScreen(console);
  rebuildStockFile(previous, stockKeeping, close, ".", [&](int64_t done) {
    entries = done;
    onScreen(done);
  }, state.journalSums ? &*state.journalSums : nullptr);
  showEntryCount(console, entries);
  writeClockLine(console, state.date, kColonSeparator, kBlue, kWhite);
}

void closePeriod(FinalizeState& state) {
  DayTotals period = closeDayByDay(state.date);
  closeSalespersonFile(state);
  const ClosedStock* closed = state.closedStock ? &*state.closedStock : nullptr;
  if (!updateBalanceSheet(period, state.date, ".", closed))
    state.console().writeText("The file SOLD.EVC not found.\r\n");
}

}  // namespace zemlo
