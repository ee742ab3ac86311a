// The register's side screens reached by command words at the article-code
// prompt: returns, petty cash, the new-article sale and the RECORD function.
#pragma once

#include "register_state.h"

namespace zemlo {

// The RETURN SCREEN. Returns true when a return was completed (returnDone
// set, amounts in state.sale), upon which the transaction ends.
bool runReturnScreen(RegisterState& state);

// The PETTY CASH SCREEN. Returns true when the payout was completed
// (pettyDone set, the expenses in state.sale.received), upon which the
// transaction ends.
bool runPettyCashScreen(RegisterState& state);

// The NEW ARTICLES SCREEN. Returns true when an article was confirmed
// (newArticleMode and saleInProgress set, the article in state.sale),
// upon which its quantity is asked.
bool runNewArticleScreen(RegisterState& state);

// The RECORD TO PRICELIST FUNCTION. Returns with the sale screen redrawn;
// a new transaction follows.
void runRecordFunction(RegisterState& state);

}  // namespace zemlo
