// The steps of a finalize run that rebuild the stock figures and close a
// period. The run calls them at fixed points: rebuildStockFigures after
// the salesperson file is updated, closePeriod when the rename question
// was answered "Y", both before the journal is archived.
//
// period_steps.cpp belongs to the stock figures and period close work
// (SOLD.EVC, DAY<date>, BALANCE.EVC): it starts as placeholders and is
// replaced there with the real passes; the run does not change around it.
#pragma once

#include "finalize_state.h"

namespace zemlo {

// prepareStockCopy and rebuildStockFile, with the working box on screen.
void rebuildStockFigures(FinalizeState& state);

// closeDayByDay, closeSalespersonFile and updateBalanceSheet, in this order.
void closePeriod(FinalizeState& state);

}  // namespace zemlo
