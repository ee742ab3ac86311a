// The moving clock shown between transactions.
#pragma once

#include "register_state.h"

namespace zemlo {

// Walks "Time > hh:mm" down the screen, blinking once per step, until a key
// is waiting. The key is left for the salesperson prompt.
void runIdleClock(RegisterState& state);

}  // namespace zemlo
