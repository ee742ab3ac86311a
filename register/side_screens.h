// The register's side screens reached by command words at the article-code
// prompt: returns, petty cash, the new-article sale and the RECORD function.
#pragma once

#include "register_state.h"

namespace zemlo {

// None of the first three screens has a way out: Escape and "N" step back
// inside the screen, so each returns only once its work is done.

// The RETURN SCREEN. Returns when a return was completed (returnDone set,
// amounts in state.sale), upon which the transaction ends.
void runReturnScreen(RegisterState& state);

// The PETTY CASH SCREEN. Returns when the payout was completed (pettyDone
// set, the expenses in state.sale.received, 0 when none was entered), upon
// which the transaction ends.
void runPettyCashScreen(RegisterState& state);

// The NEW ARTICLES SCREEN. Returns when an article was confirmed
// (newArticleMode and saleInProgress set, the article in state.sale),
// upon which its quantity is asked.
void runNewArticleScreen(RegisterState& state);

// The RECORD TO PRICELIST FUNCTION. Returns with the sale screen redrawn;
// a new transaction follows.
void runRecordFunction(RegisterState& state);

}  // namespace zemlo
