#include "side_screens.h"
#include "sale_screen.h"

namespace zemlo {

// Placeholder until the RECORD screen is written: nothing is recorded.
void runRecordFunction(RegisterState& state) {
  showMessage(state, " RECORD is not available ");
  state.priceListOpen = false;
  drawSaleScreen(state);
}

}  // namespace zemlo
