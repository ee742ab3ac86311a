// FixedColumnLine: numbers written into the fixed columns of a line.
//
// The line is filled with blanks first; each number is then written right
// to left so that it ends in its column and keeps its field's width, the
// digits two at a time. A value that does not fit its width, and an amount
// that is not in whole cents, make the write return false: the caller then
// writes the line field by field, where such a value widens its field or
// is rounded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "amount.h"

namespace zemlo {

class FixedColumnLine {
 public:
  explicit FixedColumnLine(char* line) : line_(line) {}

  // The value right-justified in the width columns before column end (0-based).
  bool integer(size_t end, int width, int64_t value) {
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (!fits(magnitude, width - (negative ? 1 : 0))) return false;
    char* first = digits(line_ + end, magnitude);
    if (negative) first[-1] = '-';
    return true;
  }

  // Two decimals, as DataWriter::amount(value, 2, width) writes them.
  bool cents(size_t end, int width, Amount value) {
    constexpr int64_t kMicrosPerCent = Amount::kScale / 100;
    const int64_t micros = value.micros();
    if (micros % kMicrosPerCent != 0 || micros == INT64_MIN) return false;
    const uint64_t all = static_cast<uint64_t>(micros < 0 ? -micros : micros) / kMicrosPerCent;
    const uint64_t whole = all / 100;
    if (!fits(whole, width - 3 - (micros < 0 ? 1 : 0))) return false;
    char* p = line_ + end - 2;
    std::memcpy(p, kDigitPairs + 2 * (all % 100), 2);
    *--p = '.';
    p = digits(p, whole);
    if (micros < 0) p[-1] = '-';
    return true;
  }

 private:
  static constexpr char kDigitPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";

  // True when value has at most room digits.
  static bool fits(uint64_t value, int room) {
    static constexpr std::array<uint64_t, 20> kLimits = [] {
      std::array<uint64_t, 20> limits{1};
      for (size_t i = 1; i < limits.size(); ++i) limits[i] = limits[i - 1] * 10;
      return limits;
    }();
    if (room <= 0) return false;
    return room >= 20 || value < kLimits[room];
  }

  // The decimal digits of value ending before end; returns the first.
  static char* digits(char* end, uint64_t value) {
    while (value >= 100) {
      end -= 2;
      std::memcpy(end, kDigitPairs + 2 * (value % 100), 2);
      value /= 100;
    }
    if (value >= 10) {
      end -= 2;
      std::memcpy(end, kDigitPairs + 2 * value, 2);
    } else {
      *--end = static_cast<char>('0' + value);
    }
    return end;
  }

  char* line_;
};

}  // namespace zemlo
