#include "article_entry.h"

#include "sale_screen.h"

namespace zemlo {

// Placeholder until the article entry is written: every code is unknown.
void enterArticle(RegisterState& state, const std::string& code) {
  (void)code;
  showMessage(state, " Code not found us > NEW < ");
}

bool enterQuantity(RegisterState& state) {
  (void)state;
  return true;
}

}  // namespace zemlo
