// Arithmetic on money and counters that never wraps around.
//
// A sum, difference or product that a 64-bit figure cannot hold throws
// FigureOverflow: a runtime error 106 that names no file yet. A reader that
// counts what it reads names its file and line with countedAt, so a damaged
// line with a quantity of 10^18 stops the program with "Runtime error 106
// in RESULT.EVC line 7" instead of giving a wrong sum; a prompt catches it
// and refuses the entry. Uncaught, it still stops the program as error 106.
#pragma once

#include <cstdint>
#include <string>

#include "common/base/runtime_error.h"

namespace zemlo {

class FigureOverflow : public RuntimeError {
 public:
  FigureOverflow() : RuntimeError(kBadNumber, "", 0) {}
};

constexpr int64_t checkedSum(int64_t a, int64_t b) {
  int64_t result = 0;
  if (__builtin_add_overflow(a, b, &result)) throw FigureOverflow();
  return result;
}

constexpr int64_t checkedDifference(int64_t a, int64_t b) {
  int64_t result = 0;
  if (__builtin_sub_overflow(a, b, &result)) throw FigureOverflow();
  return result;
}

constexpr int64_t checkedProduct(int64_t a, int64_t b) {
  int64_t result = 0;
  if (__builtin_mul_overflow(a, b, &result)) throw FigureOverflow();
  return result;
}

// Runs count() and returns what it returns. A figure in it that cannot be
// held becomes RuntimeError(106) naming the file and line being counted.
template <typename Count>
decltype(auto) countedAt(const std::string& file, long line, Count&& count) {
  try {
    return count();
  } catch (const FigureOverflow&) {
    throw RuntimeError(RuntimeError::kBadNumber, file, line);
  }
}

}  // namespace zemlo
