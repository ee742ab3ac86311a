#include "side_figures.h"

#include <gtest/gtest.h>

namespace zemlo {
namespace {

Amount cents(int64_t c) { return Amount::fromCents(c); }

struct RefundCase {
  int64_t totalMicros;
  int64_t refundCents;
  int64_t roundingMicros;
};

// The refund is rounded towards zero to 0.05; decimals past the hundredths
// are cut first, so the refund is never larger than the total.
TEST(ReturnFigures, RefundRoundingTowardsZero) {
  const RefundCase cases[] = {
      {-24'740'000, -2470, 40'000},  // 2 x 12.37
      {-12'370'000, -1235, 20'000},  // 1 x 12.37
      {-11'560'000, -1155, 10'000},  // 10.05 with 15 % tax
      {-12'350'000, -1235, 0},
      {-40'000, 0, 40'000},
      {0, 0, 0},
      {-12'396'000, -1235, 46'000},  // a third decimal: cut to -12.39 first
      {12'370'000, 1235, -20'000},   // a positive total is rounded towards zero too
  };
  for (const RefundCase& c : cases) {
    const RefundRounding r = roundRefund(Amount::fromMicros(c.totalMicros));
    EXPECT_EQ(r.total, cents(c.refundCents)) << c.totalMicros;
    EXPECT_EQ(r.rounding, Amount::fromMicros(c.roundingMicros)) << c.totalMicros;
    EXPECT_LE(r.total.isNegative() ? -r.total : r.total,
              Amount::fromMicros(c.totalMicros < 0 ? -c.totalMicros : c.totalMicros));
  }
}

// Once on the whole total, to the nearest hundredth with halves to even.
TEST(ReturnFigures, TaxRoundedOnceHalvesToEven) {
  const Amount rate = Amount::fromInteger(15);
  EXPECT_EQ(returnTaxOf(cents(-1005), rate), cents(-151));  // -150.75
  EXPECT_EQ(returnTaxOf(cents(-10), rate), cents(-2));      // -1.5 goes to -2
  EXPECT_EQ(returnTaxOf(cents(-30), rate), cents(-4));      // -4.5 goes to -4
  EXPECT_EQ(returnTaxOf(cents(-2474), Amount()), Amount());
}

}  // namespace
}  // namespace zemlo
