/*
 * Checks how Amount parses, prints, rounds and overflows, then the checked 64-bit operations under
 * its sums and integer products. Many values come from decimal text through A(), so those checks
 * rest on parse() as well; the range tests start from raw micros to reach the exact ends.
 */
#include "common/datafiles/amount.h"

#include <gtest/gtest.h>

#include <functional>

namespace zemlo {
namespace {

// REQUIRES: text that parses, since the optional is dereferenced unchecked.
Amount A(const char* text) { return *Amount::parse(text); }

// Catches RuntimeError only; an exception of another type leaves the helper and fails the test.
std::string runtimeErrorText(const std::function<void()>& call) {
  try {
    call();
  } catch (const RuntimeError& error) {
    return error.what();
  }
  return "no error";
}

TEST(AmountTest, ParsesAndPrintsExactly) {
  // "1.5E2" is read as digits 15 with one decimal and exponent 2, so it is scaled by 10^7 to
  // 150,000,000 millionths. "0.0000005" has a seventh decimal, which plainMicros declines; the
  // full reading divides 5 by 10 and rounds the half up to one millionth.
  struct Case { const char* text; int decimals; const char* shown; } cases[] = {
      {"12.5", 2, "12.50"}, {"-3", 2, "-3.00"}, {".25", 2, "0.25"}, {"1.5E2", 0, "150"},
      {"0.005", 2, "0.01"}, {"-0.005", 2, "-0.01"}, {"10.0049", 2, "10.00"}, {"7.5", 2, "7.50"},
      {"123456789.123456", 6, "123456789.123456"}, {"0.0000005", 6, "0.000001"},
  };
  for (const auto& c : cases) EXPECT_EQ(A(c.text).toFixed(c.decimals), c.shown) << c.text;
}

// "1e99" is refused once the exponent passes 40, the twenty nines once scaling to millionths
// passes INT64_MAX.
TEST(AmountTest, RejectsWhatIsNoNumber) {
  for (const char* text : {"", "-", "abc", "1.2.3", "12x", "1e", "1e99", "99999999999999999999"})
    EXPECT_FALSE(Amount::parse(text).has_value()) << text;
}

TEST(AmountTest, ArithmeticIsExact) {
  EXPECT_EQ(A("10.05") * A("0.15"), A("1.5075"));
  // 150.75 / 100 gives 1.5075, normalised to 1.508 and then printed as 1.51.
  EXPECT_EQ((A("10.05") * A("15") / A("100")).normalised().toFixed(2), "1.51");
  EXPECT_EQ(A("1") / A("3"), A("0.333333"));
  EXPECT_EQ(A("2") / A("3"), A("0.666667"));
  EXPECT_EQ(A("-2") / A("3"), A("-0.666667"));
}

TEST(AmountTest, RoundingModes) {
  EXPECT_EQ(A("2.345").rounded(2), A("2.35"));
  EXPECT_EQ(A("-2.345").rounded(2), A("-2.35"));
  EXPECT_EQ(A("2.345").roundedHalfEven(2), A("2.34"));
  EXPECT_EQ(A("2.355").roundedHalfEven(2), A("2.36"));
  EXPECT_EQ(A("12.349").truncated(2), A("12.34"));
  EXPECT_EQ(A("-12.349").truncated(2), A("-12.34"));
  EXPECT_EQ(A("1.0005").normalised(), A("1.001"));
  EXPECT_EQ(A("7.99").wholeUnits(), 7);
  EXPECT_EQ(A("12.3").toFixed(2, 8), "   12.30");
  EXPECT_EQ(A("123456.3").toFixed(2, 5), "123456.30");
}

// A value read from a file may lie next to the end of the range; rounding
// it must give the nearest multiple that still fits, not wrap around.
TEST(AmountTest, RoundingAtTheEndOfTheRangeStaysInRange) {
  const Amount top = Amount::fromMicros(INT64_MAX), bottom = Amount::fromMicros(-INT64_MAX);
  // 5,807 of a 10,000 unit is left over, so rounding goes up to ...780,000, past INT64_MAX, and
  // one unit is taken off again.
  EXPECT_EQ(top.rounded(2), Amount::fromMicros(9'223'372'036'854'770'000));
  EXPECT_EQ(top.roundedHalfEven(2), Amount::fromMicros(9'223'372'036'854'770'000));
  EXPECT_EQ(top.normalised(), Amount::fromMicros(9'223'372'036'854'775'000));
  EXPECT_EQ(bottom.rounded(0), Amount::fromMicros(-9'223'372'036'854'000'000));
  EXPECT_EQ(bottom.roundedHalfEven(2), Amount::fromMicros(-9'223'372'036'854'770'000));
}

// A result past the 64-bit range is an error 106, never a wrapped value;
// a result right at the end of the range still counts.
TEST(AmountTest, ArithmeticPastTheRangeThrowsInsteadOfWrapping) {
  const Amount top = Amount::fromMicros(INT64_MAX), bottom = Amount::fromMicros(INT64_MIN);
  // cent is one millionth, the smallest step, so top + cent passes the end by exactly one.
  const Amount cent = Amount::fromMicros(1), million = A("1000000");
  struct Case {
    const char* name;
    std::function<Amount()> result;
  };
  // Lambdas delay each calculation until the loop can catch what it throws. The += and -= cases
  // work on copies, so a case can run twice with the same outcome.
  const Case pastTheEnd[] = {
      {"top + 1", [&] { return top + cent; }},
      {"bottom - 1", [&] { return bottom - cent; }},
      {"-bottom", [&] { return -bottom; }},
      {"top += 1", [&] { Amount a = top; return a += cent; }},
      {"bottom -= 1", [&] { Amount a = bottom; return a -= cent; }},
      {"price x 10^18", [&] { return A("0.99") * int64_t{1'000'000'000'000'000'000}; }},
      {"x -10^18", [&] { return A("-9.99") * int64_t{-1'000'000'000'000'000'000}; }},
      {"million x million x 10", [&] { return million * million * A("10"); }},
      {"top / 0.5", [&] { return top / A("0.5"); }},
      {"fromInteger(10^13)", [&] { return Amount::fromInteger(10'000'000'000'000); }},
      {"fromCents(10^17)", [&] { return Amount::fromCents(100'000'000'000'000'000); }},
  };
  for (const Case& c : pastTheEnd) {
    EXPECT_THROW(c.result(), FigureOverflow) << c.name;
    // EXPECT_THROW does not hand over the exception, so a second run reads its code.
    try {
      c.result();
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), 106) << c.name;
    }
  }
  EXPECT_EQ(top - cent + cent, top);
  EXPECT_EQ(-top - cent, bottom);
  // INT64_MAX is 2^63 - 1, a multiple of 7, so this product is INT64_MAX itself.
  EXPECT_EQ(Amount::fromMicros(INT64_MAX / 7) * int64_t{7}, Amount::fromMicros(INT64_MAX / 7 * 7));
  EXPECT_EQ(million * A("9000000"), A("9000000000000"));
}

TEST(CheckedArithmeticTest, CountersThrowPastTheirRange) {
  EXPECT_EQ(checkedSum(INT64_MAX - 1, 1), INT64_MAX);
  EXPECT_EQ(checkedDifference(INT64_MIN + 1, 1), INT64_MIN);
  EXPECT_EQ(checkedProduct(-3, 4), -12);
  EXPECT_THROW(checkedSum(INT64_MAX, 1), FigureOverflow);
  EXPECT_THROW(checkedDifference(INT64_MIN, 1), FigureOverflow);
  // 2^62 doubled is 2^63, one past the end.
  EXPECT_THROW(checkedProduct(INT64_MAX / 2 + 1, 2), FigureOverflow);
  EXPECT_EQ(runtimeErrorText([] { countedAt("RESULT.EVC", 7, [] { return checkedSum(INT64_MAX, 1); }); }),
            "Runtime error 106 in RESULT.EVC line 7");
  EXPECT_EQ(countedAt("RESULT.EVC", 7, [] { return checkedSum(1, 2); }), 3);
}

}  // namespace
}  // namespace zemlo
