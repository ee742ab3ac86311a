// The customer's docket on the line printer: the header when the salesperson
// key is accepted, one line per booked article, and the end when the
// transaction ends. Callers ask printerReady before each part; these
// functions print unconditionally. A failed write stops the program with
// RuntimeError(101). The layouts themselves are in docket_format.h.
#pragma once

#include "docket_format.h"
#include "register_state.h"

namespace zemlo {

void printDocketHeader(RegisterState& state);
// The booked line held in state.sale: the article's description, the typed
// code, quantity, unit price and line amount.
void printDocketLine(RegisterState& state);
// Separator, totals, tenders (refunds for a return, the cash paid out for
// petty cash), served-by, bottom lines and push-out. Afterwards the
// return-done flag is cleared and the cash received is 0.
void printDocketEnd(RegisterState& state, DocketKind kind);

// The figures a docket end prints, taken from the state: the amounts of
// the sale, the salesperson, the time last read and the start-up date.
DocketEndFigures docketEndFigures(const RegisterState& state, DocketKind kind);

}  // namespace zemlo
