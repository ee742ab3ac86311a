/*
 * Checks the sale's money figures in the order a sale builds them: unit price after discount, line
 * amount and line tax, running tax, then the rounded total and the amount due, with the low-stock
 * threshold in between. Expected values are exact Amounts compared for equality, so a result off
 * by a millionth fails. Tables of cases cover the edges where cutting, rounding or a limit decides
 * the outcome, and a failing row prints its input.
 */
#include "sale_arithmetic.h"

#include <gtest/gtest.h>

namespace zemlo {
namespace {

Amount cents(int64_t c) { return Amount::fromCents(c); }
// Rates are whole percents, 15 for 15 %; the division by 100 happens inside the functions under
// test.
Amount percent(int64_t p) { return Amount::fromInteger(p); }

// In the last row x is 12.345, so the discount is 0.12 and 1.1145 remains. Normalising takes that
// tie up to 1.115, where half-even rounding would give 1.114.
TEST(SaleArithmetic, DiscountIsCutToWholeHundredths) {
  struct Case {
    Amount price, rate, unit;
  } cases[] = {
      {cents(1250), percent(10), cents(1125)},  // x = 125, discount 1.25
      {cents(999), percent(15), cents(850)},    // x = 149.85, discount 1.49
      {cents(1), percent(50), cents(1)},        // x = 0.5, no discount at all
      {Amount::fromMicros(1'234'500), percent(10), Amount::fromMicros(1'115'000)},  // 1.1145 normalised
  };
  for (const Case& c : cases) EXPECT_EQ(discountedUnitPrice(c.price, c.rate), c.unit) << c.price.toFixed(4);
}

TEST(SaleArithmetic, LineTaxIsTruncatedAndTheRunningTaxToo) {
  EXPECT_EQ(lineTaxOf(cents(1005), percent(15)), cents(150));  // y = 150.75, not 1.51
  Amount tax = saleTaxAfterLine(Amount(), cents(1005), cents(150));
  tax = saleTaxAfterLine(tax, cents(1005), cents(150));
  EXPECT_EQ(tax, cents(300));
  // A line below 0.01 adds nothing, even with a tax of its own.
  EXPECT_EQ(saleTaxAfterLine(cents(300), Amount(), cents(7)), cents(300));
  // A negative line is also below 0.01, so its tax of -0.75 is not taken off the running tax.
  EXPECT_EQ(saleTaxAfterLine(cents(300), cents(-500), cents(-75)), cents(300));
  // A fractional running tax is cut back to hundredths when a line is added.
  EXPECT_EQ(saleTaxAfterLine(Amount::fromMicros(1'239'000), cents(100), Amount()), cents(123));
}

// Discount and tax stay off, so the line amount is simply price times quantity.
LineInput plainLine(Amount salePrice, int quantity) {
  LineInput input;
  input.salePrice = salePrice;
  input.quantity = quantity;
  return input;
}

// The discounted price feeds the rest: 9.99 less 1.49 is 8.50, times 3 is 25.50, and 15 % of that
// is 3.825, cut to 3.82.
TEST(SaleArithmetic, ComputeLineFigures) {
  LineInput input = plainLine(cents(999), 3);
  input.discountChosen = true;
  input.discountRate = percent(15);
  input.taxOn = true;
  input.taxRate = percent(15);
  LineFigures f = computeLineFigures(input);
  EXPECT_EQ(f.unitPrice, cents(850));
  EXPECT_EQ(f.lineAmount, cents(2550));
  EXPECT_EQ(f.lineTax, cents(382));  // 382.5 cut
  EXPECT_FALSE(f.tooLong);

  input.discountChosen = false;  // the rate is ignored without a chosen discount
  input.taxOn = false;
  input.quantity = -5;
  f = computeLineFigures(input);
  EXPECT_EQ(f.unitPrice, cents(999));
  EXPECT_EQ(f.lineAmount, cents(-4995));
  EXPECT_EQ(f.lineTax, Amount());
}

// The limit itself is still accepted, since only an amount above it counts as too long.
TEST(SaleArithmetic, LineAmountLimit) {
  EXPECT_FALSE(computeLineFigures(plainLine(cents(999'999'999), 1)).tooLong);
  EXPECT_TRUE(computeLineFigures(plainLine(cents(999'999'999), 2)).tooLong);
  EXPECT_TRUE(computeLineFigures(plainLine(cents(100'000'000), 100)).tooLong);  // exactly 10 000 000.00
  // A price near the top of Amount's range times 999 must not wrap around.
  EXPECT_TRUE(computeLineFigures(plainLine(Amount::fromMicros(INT64_MAX / 2), 999)).tooLong);
  // A negative product can't exceed the limit, so here the flag can come only from the caught
  // FigureOverflow.
  EXPECT_TRUE(computeLineFigures(plainLine(Amount::fromMicros(INT64_MAX / 2), -999)).tooLong);
  // So must the discount of such a price.
  LineInput discounted = plainLine(Amount::fromMicros(INT64_MAX / 2), 1);
  discounted.discountChosen = true;
  discounted.discountRate = percent(15);
  EXPECT_TRUE(computeLineFigures(discounted).tooLong);
}

// The threshold is inclusive: 20 * 10 / 50 is 4, so a stock of 4 warns and 5 does not.
TEST(SaleArithmetic, LowStockThreshold) {
  struct Case {
    int64_t stock, minMax, factor;
    bool low;
  } cases[] = {
      {4, 20, 50, true},  {5, 20, 50, false},       {20, 20, 10, true},  {21, 20, 10, false},
      {2, 20, 100, true}, {3, 20, 100, false},      {0, 0, 50, true},    {-1, 20, 50, true},
      {5, 20, 0, false},  // stock keeping off: never low, no division
      // Above 3276 the product leaves 16 bits; it is computed exactly.
      {5000, 5000, 10, true}, {9999, 9999, 10, true}, {10000, 9999, 10, false}, {1999, 9999, 50, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isLowStock(c.stock, c.minMax, c.factor), c.low) << c.stock << " " << c.minMax << " " << c.factor;
  // 99990 / 50 is 1999.8, cut to 1999.
  EXPECT_EQ(lowStockThreshold(9999, 50), 1999);
}

// For 12.37, a is 123.7 and d is 0.7; b = 123.0 plus e = 0.5 gives 123.5, and a tenth of that is
// 12.35.
TEST(SaleArithmetic, RoundTotal) {
  struct Case {
    Amount total, rounded;
  } cases[] = {
      {cents(1234), cents(1230)}, {cents(1237), cents(1235)}, {cents(1235), cents(1235)},
      {cents(1230), cents(1230)}, {cents(2310), cents(2310)}, {cents(1), cents(0)},
      {cents(9), cents(5)},       {cents(999'999'999), cents(999'999'995)},
      // Third decimals are cut first: the result stays a multiple of 0.05
      // and never exceeds the total.
      {Amount::fromMicros(12'346'000), cents(1230)}, {Amount::fromMicros(12'396'000), cents(1235)},
      {Amount::fromMicros(12'399'999), cents(1235)}, {Amount::fromMicros(12'351'000), cents(1235)},
  };
  for (const Case& c : cases) EXPECT_EQ(roundTotal(c.total), c.rounded) << c.total.toFixed(6);
}

// The total with tax keeps all its decimals, while the rounding and the amount due are normalised:
// 1.234567 stays as it is in the total but is due as 1.235.
TEST(SaleArithmetic, SettleTotals) {
  struct Case {
    Amount subtotal, tax;
    bool taxOn, roundingOn;
    Amount withTax, rounding, due;
  } cases[] = {
      {cents(2010), cents(300), true, true, cents(2310), Amount(), cents(2310)},
      {cents(2010), cents(300), true, false, cents(2310), Amount(), cents(2310)},
      {cents(1234), Amount(), false, true, cents(1234), cents(-4), cents(1230)},
      {cents(1237), Amount(), false, true, cents(1237), cents(-2), cents(1235)},
      {cents(1234), Amount(), false, false, cents(1234), Amount(), cents(1234)},
      {cents(1000), cents(149), true, true, cents(1149), cents(-4), cents(1145)},
      {Amount::fromMicros(12'346'000), Amount(), false, true, Amount::fromMicros(12'346'000),
       Amount::fromMicros(-46'000), cents(1230)},
      {Amount::fromMicros(1'234'567), Amount(), false, false, Amount::fromMicros(1'234'567), Amount(),
       Amount::fromMicros(1'235'000)},
  };
  for (const Case& c : cases) {
    const SettleTotals t = computeSettleTotals(c.subtotal, c.tax, c.taxOn, c.roundingOn);
    EXPECT_EQ(t.totalWithTax, c.withTax) << c.subtotal.toFixed(6);
    EXPECT_EQ(t.saleRounding, c.rounding) << c.subtotal.toFixed(6);
    EXPECT_EQ(t.amountDue, c.due) << c.subtotal.toFixed(6);
  }
}

}  // namespace
}  // namespace zemlo
