// Amount: an exact decimal money value or rate.
//
// Held as a count of millionths in 64 bits; products and quotients are
// formed in 128 bits and rounded back to millionths, halves away from zero.
// No binary floating point is involved anywhere, so every figure that is
// typed, stored or printed with up to six decimals comes out exactly. A
// result that 64 bits cannot hold throws FigureOverflow (runtime error 106)
// instead of wrapping around.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/base/checked_arithmetic.h"

namespace zemlo {

class Amount {
 public:
  static constexpr int64_t kScale = 1'000'000;

  constexpr Amount() = default;
  static constexpr Amount fromMicros(int64_t micros) { return Amount(micros); }
  static constexpr Amount fromInteger(int64_t units) { return Amount(checkedProduct(units, kScale)); }
  // Hundredths, for literals in code and tests: fromCents(1005) is 10.05.
  static constexpr Amount fromCents(int64_t cents) { return Amount(checkedProduct(cents, kScale / 100)); }

  // Parses an optionally signed decimal number ("12", "-3.5", ".25", "1.5E2").
  // Digits past the sixth decimal are rounded, halves away from zero.
  // Returns nothing when the text is not a number or is out of range.
  static std::optional<Amount> parse(std::string_view text);

  constexpr int64_t micros() const { return micros_; }
  constexpr bool isZero() const { return micros_ == 0; }
  constexpr bool isNegative() const { return micros_ < 0; }

  // Rounds to the given number of decimals (0-6), halves away from zero.
  // Next to the end of the range the result is the nearest multiple that
  // still fits, never a wrapped value.
  Amount rounded(int decimals) const;
  // Rounds to the given number of decimals, halves to the even neighbour.
  Amount roundedHalfEven(int decimals) const;
  // Cuts the decimals past the given number, towards zero.
  Amount truncated(int decimals) const;
  // The stored-result normalisation: rounded to thousandths.
  Amount normalised() const { return rounded(3); }
  // The whole units, cut towards zero.
  int64_t wholeUnits() const { return micros_ / kScale; }

  // Fixed-point text with the given decimals, rounded halves away from
  // zero, with a leading minus sign when negative ("-0.50", "12.30").
  std::string toFixed(int decimals) const;
  // The same text added to out, without a string of its own.
  void appendFixed(std::string& out, int decimals) const;
  // As toFixed, right-justified in width columns; wider values take more.
  std::string toFixed(int decimals, int width) const;

  // Each throws FigureOverflow when the result does not fit.
  Amount operator-() const { return Amount(checkedDifference(0, micros_)); }
  Amount operator+(Amount o) const { return Amount(checkedSum(micros_, o.micros_)); }
  Amount operator-(Amount o) const { return Amount(checkedDifference(micros_, o.micros_)); }
  Amount& operator+=(Amount o) { return *this = *this + o; }
  Amount& operator-=(Amount o) { return *this = *this - o; }
  // Product and quotient rounded to millionths, halves away from zero.
  // REQUIRES: the divisor is not zero.
  Amount operator*(Amount o) const;
  Amount operator/(Amount o) const;
  Amount operator*(int64_t n) const { return Amount(checkedProduct(micros_, n)); }

  constexpr auto operator<=>(const Amount&) const = default;

 private:
  constexpr explicit Amount(int64_t micros) : micros_(micros) {}
  int64_t micros_ = 0;
};

}  // namespace zemlo
