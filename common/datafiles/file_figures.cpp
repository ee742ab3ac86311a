/*
 * Works in 64-bit integers with overflow-checking builtins, amounts as their millionths, and
 * passes each flag and result through inRange(), which returns the result or throws.
 */
#include "file_figures.h"

#include <string>

#include "runtime_error.h"

namespace zemlo {
namespace {

// The result when the operation did not overflow and can be negated.
int64_t inRange(bool overflowed, int64_t result, const FigureSource& from) {
  // INT64_MIN is refused even without an overflow: -INT64_MAX plus -1 fits 64 bits, but its
  // negative does not.
  if (overflowed || result == INT64_MIN) throw RuntimeError(RuntimeError::kBadNumber, std::string(from.file), from.line);
  return result;
}

}  // namespace

void addFigure(int64_t& sum, int64_t value, const FigureSource& from) {
  int64_t result = 0;
  const bool overflowed = __builtin_add_overflow(sum, value, &result);
  // Assigned only once inRange() has returned, so a throw leaves the sum as it was.
  sum = inRange(overflowed, result, from);
}

void addFigure(Amount& sum, Amount value, const FigureSource& from) {
  int64_t micros = sum.micros();
  addFigure(micros, value.micros(), from);
  sum = Amount::fromMicros(micros);
}

void subtractFigure(Amount& sum, Amount value, const FigureSource& from) {
  int64_t result = 0;
  const bool overflowed = __builtin_sub_overflow(sum.micros(), value.micros(), &result);
  sum = Amount::fromMicros(inRange(overflowed, result, from));
}

Amount timesCount(Amount price, int64_t count, const FigureSource& from) {
  int64_t result = 0;
  // Only the price is scaled, so the product is still in millionths.
  const bool overflowed = __builtin_mul_overflow(price.micros(), count, &result);
  return Amount::fromMicros(inRange(overflowed, result, from));
}

}  // namespace zemlo
