// FixedColumnFields: the numbers of a line whose fields stand in fixed
// columns, read in place.
//
// The data files' own lines write each number right-justified in a field
// that ends in a known column, one field after another. Such a line can be
// read from its columns without a token search; each read says whether the
// field is laid out so (blanks, then a token that ends at the field's end
// and does not touch the field before), and the caller reads any line that
// is not by tokens, which gives the same values for the lines that are.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "amount.h"
#include "plain_integer.h"

namespace zemlo {

class FixedColumnFields {
 public:
  // The fields start at column start (0-based) of text.
  FixedColumnFields(std::string_view text, size_t start) : text_(text), start_(start) {}

  // The field up to column end (exclusive) as an integer: a minus sign or
  // not and 1 to 18 digits, the form LineFields reads without a reader.
  bool integer(size_t end, int64_t& value) {
    if (integerInWord(end, value)) return true;
    return readPlainInteger(token(end), value);
  }

  // The field up to column end as an amount, as Amount::parse reads it.
  bool amount(size_t end, Amount& value) {
    std::string_view t = token(end);
    if (t.empty()) return false;
    if (std::optional<int64_t> micros = centsAsMicros(t)) {
      value = Amount::fromMicros(*micros);
      return true;
    }
    std::optional<Amount> parsed = Amount::parse(t);
    if (!parsed) return false;
    value = *parsed;
    return true;
  }

  // True when the last field's token ends a token of the line: the line
  // ends after it or a byte of code 32 or less follows.
  bool tokenEndsHere() const {
    return start_ >= text_.size() || static_cast<unsigned char>(text_[start_]) <= 32;
  }

 private:
  static constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  static constexpr uint64_t kHigh = ~kLow7;  // the high bit of every byte
  static constexpr uint64_t kEach(unsigned char c) { return 0x0101010101010101ull * c; }

  // The high bit set in every byte of y that is zero.
  static uint64_t zeroBytes(uint64_t y) { return ~(((y & kLow7) + kLow7) | y) & kHigh; }
  // The high bit set in every byte of w that is not a digit.
  static uint64_t nonDigitBytes(uint64_t w) {
    const uint64_t x = w ^ kEach('0');  // a digit becomes its value
    return (((x & kLow7) + kEach(0x80 - 10)) | x) & kHigh;
  }
  // Eight digit values, the first in the lowest byte, as one number.
  static uint64_t eightDigits(uint64_t digits) {
    digits = digits * 10 + (digits >> 8);
    constexpr uint64_t kPairs = 0x000000FF000000FFull;
    return ((digits & kPairs) * (100 + (1000000ull << 32)) + ((digits >> 16) & kPairs) * (1 + (10000ull << 32))) >>
           32;
  }

  // The integer read from the eight bytes that end at the field's end,
  // their bits tested all at once: false (for the token reading to decide)
  // unless the field is blanks, a minus sign or not, and up to eight digits.
  bool integerInWord(size_t end, int64_t& value) {
    if constexpr (std::endian::native != std::endian::little) return false;
    if (end > text_.size() || end <= start_ || end < 8) return false;
    size_t from = start_;
    if (end - from > 8) {
      // A wider field must start with blanks up to its last eight bytes.
      for (; from < end - 8; ++from)
        if (text_[from] != ' ') return false;
    }
    uint64_t word;
    std::memcpy(&word, text_.data() + end - 8, 8);
    const size_t width = end - from;
    const uint64_t field = kHigh & (~uint64_t(0) << (8 * (8 - width)));
    const uint64_t blanks = zeroBytes(word ^ kEach(' ')) & field;
    const uint64_t token = field & ~blanks;
    if (token == 0) return false;
    const int first = std::countr_zero(token) / 8;
    const uint64_t fromFirst = kHigh & (~uint64_t(0) << (8 * first));
    // Not run on from the field before; a blank after first is no digit.
    if (!first_ && from == start_ && size_t(first) == 8 - width) return false;
    const bool negative = static_cast<char>(word >> (8 * first)) == '-';
    const uint64_t digits = negative ? fromFirst & ~(uint64_t(0x80) << (8 * first)) : fromFirst;
    if (digits == 0 || (nonDigitBytes(word) & digits) != 0) return false;
    const auto magnitude = static_cast<int64_t>(eightDigits((word ^ kEach('0')) & ((digits >> 7) * 0xFF)));
    value = negative ? -magnitude : magnitude;
    start_ = end;
    first_ = false;
    return true;
  }

  // The written form of an amount, a minus sign or not, 1 to 12 digits, a
  // point and two decimals, as millionths; nothing for any other form.
  static std::optional<int64_t> centsAsMicros(std::string_view t) {
    const size_t point = t.size() - 3;
    const size_t first = t[0] == '-' ? 1 : 0;
    if (t.size() < 4 || t[point] != '.' || point <= first || point - first > 12) return std::nullopt;
    int64_t whole = 0;
    for (size_t i = first; i < point; ++i) {
      if (!isDigit(t[i])) return std::nullopt;
      whole = whole * 10 + (t[i] - '0');
    }
    if (!isDigit(t[point + 1]) || !isDigit(t[point + 2])) return std::nullopt;
    const int64_t micros = whole * Amount::kScale + ((t[point + 1] - '0') * 10 + (t[point + 2] - '0')) * 10000;
    return first == 1 ? -micros : micros;
  }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  // Where the first byte other than a blank stands in [i, end), or end:
  // eight bytes at a time while they are in the field.
  size_t skipBlanks(size_t i, size_t end) const {
    constexpr uint64_t kBlanks = 0x2020202020202020ull;
    for (; std::endian::native == std::endian::little && i + 8 <= end; i += 8) {
      uint64_t word;
      std::memcpy(&word, text_.data() + i, 8);
      if (word != kBlanks) return i + size_t(std::countr_zero(word ^ kBlanks)) / 8;
    }
    while (i < end && text_[i] == ' ') ++i;
    return i;
  }

  // The token of the next field, empty when the field is not laid out so.
  std::string_view token(size_t end) {
    if (end > text_.size() || end <= start_) return {};
    const size_t i = skipBlanks(start_, end);
    // After the first field a token must leave a blank before it, or it
    // would run on from the field before.
    if (i == end || (i == start_ && !first_)) return {};
    std::string_view t = text_.substr(i, end - i);
    start_ = end;
    first_ = false;
    return t;
  }

  std::string_view text_;
  size_t start_;
  bool first_ = true;
};

}  // namespace zemlo
