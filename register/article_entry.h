// Article entry: the lookup of a typed code in the working price list, the
// display and low-stock warning, the confirmation with an optional discount,
// the quantity and the booking of the line (journal, docket, subtotal).
#pragma once

#include <string>

#include "register_state.h"

namespace zemlo {

// Handles a code typed at the article-code prompt that is no command word.
// Returns to the code prompt in every case.
void enterArticle(RegisterState& state, const std::string& code);

// The quantity entry, line computation and booking for the article held in
// state.sale.article after its confirmation (also for a new article). Returns
// false when the entry was cancelled (empty quantity, line too long), so the
// caller asks for the article again; true when the line was dealt with.
bool enterQuantity(RegisterState& state);

}  // namespace zemlo
