#include <cstdint>
#include <limits>

#include "setup/settings_forms.h"

namespace zemlo {

namespace {

std::string_view skipLeadingSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

size_t skipDigits(std::string_view text, size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

// For a well-formed decimal number too large or too small for an Amount:
// +1 when its magnitude is huge and positive, -1 huge and negative, 0 when
// it is tiny (a negative exponent). Nothing when the text is no number.
std::optional<int> outOfRangeDirection(std::string_view text) {
  size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) ++at;
  const size_t intEnd = skipDigits(text, at);
  size_t end = intEnd;
  if (end < text.size() && text[end] == '.') end = skipDigits(text, end + 1);
  if (end == at || (end == at + 1 && intEnd == at)) return std::nullopt;  // no digit
  if (end == text.size() || (text[end] != 'E' && text[end] != 'e')) return std::nullopt;
  size_t exponent = end + 1;
  const bool tiny = exponent < text.size() && text[exponent] == '-';
  if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
  if (exponent == text.size() || skipDigits(text, exponent) != text.size()) return std::nullopt;
  const bool zero = text.substr(0, end).find_first_of("123456789") == std::string_view::npos;
  return (tiny || zero) ? 0 : (negative ? -1 : 1);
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
  if (auto rate = Amount::parse(text)) return rate;
  // A number beyond an Amount's range is still a number: the form brings
  // it into range instead of calling it a wrong entry.
  if (auto direction = outOfRangeDirection(text)) return Amount::fromInteger(*direction * 1000);
  return std::nullopt;
}

}  // namespace zemlo
