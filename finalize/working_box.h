// The stock rebuild's screen: the "W O R K I N G !" box with its shadow
// and the counter of the price list entries done.
#pragma once

#include <cstdint>

#include "finalize_state.h"

namespace zemlo {

// The frame, the clock line and the working box on the blue screen that
// the caller has cleared; the counter stands at 0.
void drawWorkingBox(FinalizeState& state);

// The count of entries done, right-justified in 5 at column 42 of line 13.
void showEntryCount(Console& console, int64_t done);

}  // namespace zemlo
