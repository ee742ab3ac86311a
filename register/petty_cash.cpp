#include "side_screens.h"
#include "sale_screen.h"

namespace zemlo {

// Placeholder until the petty-cash screen is written: nothing is paid out.
bool runPettyCashScreen(RegisterState& state) {
  showMessage(state, " PETTY is not available ");
  return false;
}

}  // namespace zemlo
