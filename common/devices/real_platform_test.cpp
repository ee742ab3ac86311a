/*
 * Checks the pause setting's range and its fallback to 100 for text that is not wholly a number.
 */
#include "real_platform.h"

#include <gtest/gtest.h>

namespace zemlo {
namespace {

TEST(PausePercent, ReadsWholeNumbersFromZeroToHundred) {
  const std::pair<const char*, int> cases[] = {
      {nullptr, 100}, {"", 100}, {"0", 0},   {"37", 37},  {"100", 100},
      {"250", 100},   {"-5", 100}, {"5x", 100}, {" 5", 100}, {"fast", 100},
  };
  for (auto [value, percent] : cases) {
    // A null pointer must not be streamed as a C string.
    EXPECT_EQ(pausePercentFromSetting(value), percent) << (value ? value : "(unset)");
  }
}

}  // namespace
}  // namespace zemlo
