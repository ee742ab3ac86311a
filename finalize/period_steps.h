// The steps of a finalize run that rebuild the stock figures and close a
// period. The run calls them at fixed points: rebuildStockFigures after
// the salesperson file is updated, closePeriod when the rename question
// was answered "Y", both before the journal is archived. They put the
// screens around the passes of stock_figures.h, period_close.h and
// balance_sheet.h, which work on the shop folder alone.
#pragma once

#include "finalize_state.h"

namespace zemlo {

// Starts reading the previous stock figures on a thread of their own
// (state.previousStock), to overlap the steps before rebuildStockFigures,
// none of which changes SOLD.EVC or SOLD.$$$. Without a price list nothing
// is started: the rebuild would not read them.
void startReadingPreviousStock(FinalizeState& state);

// readPreviousStock (the figures read ahead, when started) and rebuildStockFile, with the working box on screen.
// When a period close is wanted, SOLD.EVC is written closed and what the
// close needs of it is kept in state.closedStock.
void rebuildStockFigures(FinalizeState& state);

// closeDayByDay, closeSalespersonFile and updateBalanceSheet, in this order;
// the balance sheet takes state.closedStock when the rebuild made it.
void closePeriod(FinalizeState& state);

}  // namespace zemlo
