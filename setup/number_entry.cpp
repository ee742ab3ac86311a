#include <cstdint>
#include <limits>

#include "setup/settings_forms.h"

namespace zemlo {

namespace {

std::string_view skipLeadingSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace

std::optional<int> parseWholeNumber(std::string_view text) {
  text = skipLeadingSpaces(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
    if (value > 32768) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

std::optional<Amount> parseRate(std::string_view text) {
  text = skipLeadingSpaces(text);
  if (text.empty()) return std::nullopt;
  return Amount::parse(text);
}

}  // namespace zemlo
