// The command words of the article-code prompt and what each leads to.
#pragma once

#include <string>

#include "docket.h"
#include "register_state.h"

namespace zemlo {

// What follows a command or an article at the code prompt.
enum class CodeOutcome {
  kBackToCodePrompt,
  kNewTransaction,    // RECORD
  kTransactionEnd,    // a sale paid, a return, petty cash, the drawer only
  kAfterTransaction,  // F with nothing to pay
};

struct CodeResult {
  CodeOutcome outcome = CodeOutcome::kBackToCodePrompt;
  DocketKind kind = DocketKind::kSale;  // for kTransactionEnd
};

// Acts on a typed 6-character code: the command words LISTER, EDITOR,
// RECORD, PETTY, NEW, RETURN, F, DRAWER in this order, matched as exactly
// 6 characters; any other code is an article code.
CodeResult dispatchCode(RegisterState& state, const std::string& code);

}  // namespace zemlo
