#include "docket.h"

namespace zemlo {

// Placeholders until the docket layouts are written: nothing is printed.
void printDocketHeader(RegisterState& state) { (void)state; }

void printDocketLine(RegisterState& state) { (void)state; }

void printDocketEnd(RegisterState& state, DocketKind kind) {
  (void)kind;
  state.returnDone = false;
  state.sale.cashReceived = Amount();
}

}  // namespace zemlo
