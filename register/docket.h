// The customer's docket on the line printer: the header when the salesperson
// key is accepted, one line per booked article, and the end when the
// transaction ends. Callers ask printerReady before each part.
#pragma once

#include "register_state.h"

namespace zemlo {

// What kind of transaction a docket end closes.
enum class DocketKind { kSale, kReturn, kPettyCash, kDrawer };

void printDocketHeader(RegisterState& state);
// The booked line held in state.sale: description, typed code, quantity,
// unit price and line amount.
void printDocketLine(RegisterState& state);
void printDocketEnd(RegisterState& state, DocketKind kind);

}  // namespace zemlo
