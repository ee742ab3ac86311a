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

// Waits, keeping the header clock current, for the salesperson key. The
// keys waiting are all taken, each with its tone (the high tone for one of
// the five salesperson codes that is a letter A-Z, the low tone for any
// other); when no more are waiting and the last one taken is such a code,
// that is the salesperson.
// Keys typed after a pause stay for the code prompt. Writes the key into
// the salesperson field and returns it (upper case).
char waitSalespersonKey(RegisterState& state);

// True iff at least one of the five salesperson codes is a key that the
// salesperson prompt can accept: an upper-case letter A-Z. A slot holding
// anything else is not usable; its key is refused like any other.
bool hasUsableSalesperson(const ShopSettings& settings);

}  // namespace zemlo
