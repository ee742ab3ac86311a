// The stock figures and the period close of a finalize run, with their
// screens, over the passes that work on the shop folder.
#include "period_steps.h"

#include "balance_sheet.h"
#include "period_close.h"
#include "salesperson_results.h"
#include "stock_figures.h"
#include "working_box.h"
#include "screen_text.h"

namespace zemlo {

void rebuildStockFigures(FinalizeState& state) {
  Console& console = state.console();
  prepareStockCopy();
  drawWorkingBox(state);
  bool stockKeeping = state.settings.lowStockFactor >= 1;
  rebuildStockFileIn(stockKeeping, ".", [&](int64_t done) { showEntryCount(console, done); });
  writeClockLine(console, state.date, kColonSeparator, kBlue, kWhite);
}

void closePeriod(FinalizeState& state) {
  DayTotals period = closeDayByDay(state.date);
  closeSalespersonFile(state);
  if (!updateBalanceSheetIn(period, state.date)) state.console().writeText("The file SOLD.EVC not found.\r\n");
}

}  // namespace zemlo
