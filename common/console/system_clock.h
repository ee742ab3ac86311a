// SystemClock: the machine's local date and time, real sleeping and the
// steady clock for speed measurement.
#pragma once

#include "terminal.h"

namespace zemlo {

class SystemClock : public Clock {
 public:
  DateTime now() override;
  void sleepMs(int ms) override;
  uint64_t monotonicMs() override;
};

}  // namespace zemlo
