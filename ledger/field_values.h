// How the data files' fields become database values: money as whole
// hundredths, texts as UTF-8 without the blanks that pad them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/base/cp437.h"
#include "common/datafiles/amount.h"

namespace zemlo {

// The amount in whole hundredths, rounded halves away from zero.
inline int64_t centsOf(Amount amount) { return amount.rounded(2).micros() / (Amount::kScale / 100); }

// A CP437 field as UTF-8, without its trailing spaces and blank fillers.
inline std::string trimmedUtf8(std::string_view cp437) {
  while (!cp437.empty() && (cp437.back() == ' ' || cp437.back() == '\xFF')) cp437.remove_suffix(1);
  return cp437ToUtf8(cp437);
}

}  // namespace zemlo
