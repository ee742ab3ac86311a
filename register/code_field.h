// The register's key-by-key fields on the sale screen: the salesperson key
// and the 6-position code field.
#pragma once

#include <string>

#include "register_state.h"

namespace zemlo {

// The code field at the cursor: six positions, keys upper-cased, ended by
// the sixth key, Enter or Escape (which sets entryCancelled and sounds the
// low tone). Returns exactly 6 characters and stores them as the typed code.
std::string readCodeField(RegisterState& state);

// Waits, keeping the header clock current, until a key that is one of the
// five salesperson codes is typed (other keys get the low tone, the code
// the high tone); keys typed after it stay for the code prompt. Writes the
// key into the salesperson field and returns it (upper case).
char waitSalespersonKey(RegisterState& state);

// True iff at least one of the five salesperson codes is a key that the
// salesperson prompt can accept: a visible character that is not a
// lower-case letter and not the blank filler.
bool hasUsableSalesperson(const ShopSettings& settings);

}  // namespace zemlo
