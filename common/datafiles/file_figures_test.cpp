/*
 * Runs the checked sums, differences and products at the edges of the 64-bit range. Each case
 * wraps one operation in a function that the test body calls, so that a throw happens inside the
 * test and not while the table is built.
 */
#include "file_figures.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime_error.h"

namespace zemlo {
namespace {

constexpr int64_t kMax = INT64_MAX;
// The file and line given here must match the message the test expects.
const FigureSource kAt{"RESULT.EVC", 7};

struct FigureCase {
  const char* name;
  std::function<int64_t()> figure;  // the result in millionths, or it throws
  // An empty value is not the same as 0, which is the proper result of kMax plus -kMax.
  std::optional<int64_t> expected;  // nothing: runtime error 106 at line 7
};

class FigureTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(FigureTest, ExactInRangeAndError106PastIt) {
  const FigureCase& c = GetParam();
  if (c.expected) {
    EXPECT_EQ(c.figure(), *c.expected);
    return;
  }
  // A case without an expected value must throw; returning normally reaches ADD_FAILURE.
  try {
    c.figure();
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "Runtime error 106 in RESULT.EVC line 7");
  }
}

// Takes a by value, so addFigure changes the local copy, which is then the result.
int64_t sum(int64_t a, int64_t b) {
  addFigure(a, b, kAt);
  return a;
}
int64_t amountSum(int64_t a, int64_t b) {
  Amount s = Amount::fromMicros(a);
  addFigure(s, Amount::fromMicros(b), kAt);
  return s.micros();
}
int64_t difference(int64_t a, int64_t b) {
  Amount s = Amount::fromMicros(a);
  subtractFigure(s, Amount::fromMicros(b), kAt);
  return s.micros();
}
int64_t product(int64_t price, int64_t count) { return timesCount(Amount::fromMicros(price), count, kAt).micros(); }

// The cases stand on both sides of the limit: kMax - 1 plus 1 gives kMax itself, while kMax plus 1
// throws. Taking away a negative amount adds it, so -500 less -2000 is 1500, and kMax less -1
// overflows.
INSTANTIATE_TEST_SUITE_P(
    Figures, FigureTest,
    ::testing::Values(FigureCase{"SumToTheTop", [] { return sum(kMax - 1, 1); }, kMax},
                      FigureCase{"SumPastTheTop", [] { return sum(kMax, 1); }, std::nullopt},
                      // The lowest 64-bit value could not be negated: it is past the range too.
                      FigureCase{"SumToTheLowestValue", [] { return sum(-kMax, -1); }, std::nullopt},
                      FigureCase{"AmountSumOfSigns", [] { return amountSum(kMax, -kMax); }, 0},
                      FigureCase{"AmountSumPastTheBottom", [] { return amountSum(-kMax, -5); }, std::nullopt},
                      FigureCase{"DifferencePastTheTop", [] { return difference(kMax, -1); }, std::nullopt},
                      FigureCase{"DifferenceOfARefund", [] { return difference(-500, -2000); }, 1500},
                      FigureCase{"PriceTimesReturnedCount", [] { return product(2'950'000, -2); }, -5'900'000},
                      FigureCase{"PriceTimesAHugeCount", [] { return product(1'000'000, kMax / 100); }, std::nullopt}),
    [](const testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zemlo
