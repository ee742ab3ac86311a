// The register's day: one transaction after another, each begun by a
// salesperson key and driven by what is typed at the article-code prompt,
// until DAYEND is typed after a transaction.
#pragma once

#include <string>

#include "docket.h"
#include "transaction_commands.h"
#include "register_state.h"

namespace zemlo {

// The text the Enter key is shown as in prompts: "<─┘" in code page 437.
inline constexpr const char* kEnterSymbol = "<\xC4\xD9";

// Switches break checking off and zeroes the takings, then runs
// transactions until DAYEND; returns with the journal closed.
void runDay(RegisterState& state);

// The end every completed transaction shares: total record, drawer, docket
// end and the day's takings.
void endTransaction(RegisterState& state, DocketKind kind);

// The prompt after a transaction. Returns true when DAYEND was typed.
bool afterTransaction(RegisterState& state);

}  // namespace zemlo
