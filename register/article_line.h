// One article line of a sale: the quantity entry, the line's figures, the
// line in the sale list and the running tax. Shared by the articles found
// in the price list and the new articles typed in on their own screen.
#pragma once

#include <string>

#include "common/datafiles/amount.h"
#include "register_state.h"

namespace zemlo {

// Reads the quantity (the caller has drawn the quantity field) and
// computes, shows and accounts the line of the article in state.sale:
// unit price, quantity, line amount, the line in the sale list and the
// sale tax. Sets entryCancelled for an empty quantity and for a line
// amount above 9 999 999.99 ("No.to long" in the total field); neither
// shows a line. Returns the line's tax.
Amount computeLine(RegisterState& state);

// The text of an article line in the sale list, in the tax-on form (with
// the line's tax) or the tax-off form.
std::string formatSaleListLine(const RegisterState& state, Amount lineTax);

}  // namespace zemlo
