// The arithmetic of a sale: the unit price after a discount, the line
// amount and its tax, the running tax of the sale, the low-stock threshold
// and the rounding of a total to 0.05.
//
// Every money result is an exact Amount. Where a stored result is
// normalised it is rounded to thousandths, as writing it with 3 decimals and
// reading it back would do. Nothing here touches the screen or a file.
#pragma once

#include <cstdint>

#include "common/datafiles/amount.h"

namespace zemlo {

// The largest line amount a sale takes: 9 999 999.99.
inline constexpr Amount kLineAmountLimit = Amount::fromCents(999'999'999);
// Lines below this amount are shown but neither booked nor taxed.
inline constexpr Amount kSmallestBookedAmount = Amount::fromCents(1);

// The sale price less the discount: the discount is sale price times the
// rate in percent, cut to whole hundredths towards zero; the result is
// normalised. 9.99 at 15 % gives 8.50.
Amount discountedUnitPrice(Amount salePrice, Amount discountRate);

// The tax of one line: line amount times the rate in percent, cut to
// whole hundredths towards zero (not rounded), normalised. 10.05 at 15 %
// gives 1.50.
Amount lineTaxOf(Amount lineAmount, Amount taxRate);

// The running tax of the sale after a line: a booked line (0.01 or more)
// adds its tax and the sum is cut to whole hundredths; the result is
// normalised in every case.
Amount saleTaxAfterLine(Amount saleTax, Amount lineAmount, Amount lineTax);

// What one article line comes to.
struct LineInput {
  Amount salePrice;
  bool discountChosen = false;
  Amount discountRate;  // percent
  int quantity = 0;
  bool taxOn = false;
  Amount taxRate;       // percent
};

struct LineFigures {
  Amount unitPrice;
  Amount lineAmount;
  Amount lineTax;        // 0 when tax is off
  bool tooLong = false;  // the line amount is above 9 999 999.99 (or beyond any sum)
};

LineFigures computeLineFigures(const LineInput& input);

// The stock count at or below which an article warns: min/max stock number
// times 10, divided by the low-stock factor, cut towards zero. Computed
// exactly in 64 bits, so min/max numbers above 3276 warn as intended.
// REQUIRES: lowStockFactor > 0.
int64_t lowStockThreshold(int64_t minMaxStock, int64_t lowStockFactor);
// True iff stock keeping is on (factor above 0) and the stock count is at or
// below the threshold.
bool isLowStock(int64_t stock, int64_t minMaxStock, int64_t lowStockFactor);

// Rounds a total down to a multiple of 0.05: the hundredths digit 0-4
// becomes 0 and 5-9 becomes 5 (12.34 gives 12.30, 12.37 gives 12.35).
// Decimals past the hundredths are cut off first, so the result is always a
// multiple of 0.05 and never above the total. REQUIRES: total >= 0.
Amount roundTotal(Amount total);

// The totals of a sale at the payment: the total with tax, the rounding
// taken off (0 or negative, normalised) and the amount due (normalised).
struct SettleTotals {
  Amount totalWithTax;
  Amount saleRounding;
  Amount amountDue;
};

SettleTotals computeSettleTotals(Amount subtotal, Amount saleTax, bool taxOn, bool roundingOn);

}  // namespace zemlo
