// Article entry: the lookup of a typed code in the working price list, the
// display and low-stock warning, the confirmation with an optional discount,
// the quantity and the booking of the line (journal, docket, subtotal).
#pragma once

#include <string>

#include "register_state.h"

namespace zemlo {

// Handles a code typed at the article-code prompt that is no command word.
// Returns to the code prompt in every case: after a booked or unbooked
// line, an unknown or expense code, or N or Escape at the confirmation.
void enterArticle(RegisterState& state, const std::string& code);

// The quantity entry, line computation and booking for the article held in
// state.sale.article after its confirmation (also for a new article). Returns
// false when the entry was cancelled (empty quantity, line too long), so the
// caller asks for the article again; true when the line was dealt with.
bool enterQuantity(RegisterState& state);

// The low-stock message for the article in state.sale, or an empty text
// when stock keeping is off or the stock is above the threshold.
std::string lowStockMessage(const RegisterState& state);

}  // namespace zemlo
