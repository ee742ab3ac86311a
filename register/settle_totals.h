// The totals of a sale as the payment starts: total with tax, rounding and
// amount due computed into state.sale and shown under the last article line
// of the sale list, in the four forms of tax on or off and rounding on or
// off; the amount due then replaces the subtotal and shows in the total
// field.
#pragma once

#include "register_state.h"

namespace zemlo {

void showSaleTotals(RegisterState& state);

}  // namespace zemlo
