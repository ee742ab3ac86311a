// Right-justifying a text or a number in a column width, as the sale list,
// the messages, the dockets and the reports write their figures: blanks on
// the left, the text written whole when it is longer than the width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zemlo {

inline std::string rightJustified(std::string_view text, int width) {
  const int fill = width - static_cast<int>(text.size());
  std::string result(fill > 0 ? static_cast<size_t>(fill) : 0, ' ');
  return result.append(text);
}

inline std::string rightJustified(int64_t number, int width) {
  return rightJustified(std::to_string(number), width);
}

}  // namespace zemlo
