#include "side_screens.h"
#include "sale_screen.h"

namespace zemlo {

// Placeholder until the return screen is written: nothing is taken back.
bool runReturnScreen(RegisterState& state) {
  showMessage(state, " RETURN is not available ");
  return false;
}

}  // namespace zemlo
