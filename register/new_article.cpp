#include "side_screens.h"
#include "sale_screen.h"

namespace zemlo {

// Placeholder until the new-article screen is written: nothing is sold.
bool runNewArticleScreen(RegisterState& state) {
  showMessage(state, " NEW is not available ");
  return false;
}

}  // namespace zemlo
