// The stock rebuild's screen: the "W O R K I N G !" box with its shadow
// and the counter of the price list entries done.
#pragma once

#include <cstdint>
#include <functional>

#include "finalize_state.h"

namespace zemlo {

// The frame, the clock line and the working box on the blue screen that
// the caller has cleared; the counter stands at 0.
void drawWorkingBox(FinalizeState& state);

// The count of entries done, right-justified in 5 at column 42 of line 13.
void showEntryCount(Console& console, int64_t done);

// The stock pass's counter: shows the count and hands the screen to the
// terminal at the first count and then at most every kCountPresentMs by
// the platform clock, so the box counts on screen while the pass runs
// without a pass of a million entries waiting on the screen or the
// terminal. The caller shows the last count when the pass is done.
inline constexpr uint64_t kCountPresentMs = 100;
std::function<void(int64_t)> entryCountOnScreen(Console& console);

}  // namespace zemlo
