// Right-justifying a text or a number in a column width, as the sale list,
// the messages and the docket write their fields: blanks on the left, the
// text written whole when it is longer than the width.
#pragma once

#include <cstdint>
#include <string>

namespace zemlo {

inline std::string inWidth(const std::string& text, int width) {
  const int fill = width - static_cast<int>(text.size());
  return fill > 0 ? std::string(fill, ' ') + text : text;
}

inline std::string inWidth(int64_t number, int width) { return inWidth(std::to_string(number), width); }

}  // namespace zemlo
