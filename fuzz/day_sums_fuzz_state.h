// The finalize state that the day sums' fuzz targets sum into: the five
// salespeople's codes are the input's next five choices, the date fixed.
#pragma once

#include <string>

#include "common/devices/scripted_platform.h"
#include "finalize/finalize_state.h"
#include "fuzz/fuzz_harness.h"

namespace zemlo::fuzz {

struct DaySumsFuzzState {
  explicit DaySumsFuzzState(Input& input) {
    for (size_t k = 0; k < 5; ++k) {
      state.settings.salespersonCode[k] = static_cast<char>(input.choice());
      state.settings.salespersonName[k] = "Name " + std::to_string(k) + "   ";
    }
    state.date = FinalizeDate{3, 2, 1995};
  }
  ScriptedPlatform scripted;
  FinalizeState state{scripted.platform};
};

}  // namespace zemlo::fuzz
