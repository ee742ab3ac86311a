// Placeholders until the stock figures and the period close are built:
// SOLD.EVC, DAYBYDAY.EVC and BALANCE.EVC are left as they are; only the
// salesperson archive of a period close is made.
#include "period_steps.h"

#include "salesperson_results.h"

namespace zemlo {

void rebuildStockFigures(FinalizeState&) {}

void closePeriod(FinalizeState& state) { closeSalespersonFile(state); }

}  // namespace zemlo
