// A whole number written plainly: an optional minus sign and 1 to 18
// digits, which always fit in 64 bits. The fast readers of plain lines
// take a token this way and leave anything else to the general reader.
#pragma once

#include <cstdint>
#include <string_view>

namespace zemlo {

// True, with the value, when the token is a plain whole number.
inline bool readPlainInteger(std::string_view token, int64_t& value) {
  const bool negative = !token.empty() && token[0] == '-';
  if (negative) token.remove_prefix(1);
  if (token.empty() || token.size() > 18) return false;
  int64_t digits = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
    digits = digits * 10 + (c - '0');
  }
  value = negative ? -digits : digits;
  return true;
}

}  // namespace zemlo
