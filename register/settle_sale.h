// Settling a sale: subtotal, tax, rounding and payment by cash, cheque and
// credit until the amount due is covered.
#pragma once

#include "register_state.h"

namespace zemlo {

// Shows the totals, takes the payment and leaves the amount due in
// state.sale.subtotal with the tenders, received and change set.
// Returns true when the sale is paid (it cannot be left otherwise).
bool settleSale(RegisterState& state);

}  // namespace zemlo
