#include "sale_arithmetic.h"

namespace zemlo {
namespace {

constexpr Amount kHundred = Amount::fromInteger(100);
constexpr Amount kTen = Amount::fromInteger(10);

// The whole part of x in hundredths: (x - fraction of x) / 100.
Amount wholeHundredths(Amount x) { return x.truncated(0) / kHundred; }

}  // namespace

Amount discountedUnitPrice(Amount salePrice, Amount discountRate) {
  const Amount discount = wholeHundredths(salePrice * discountRate);
  return (salePrice - discount).normalised();
}

Amount lineTaxOf(Amount lineAmount, Amount taxRate) {
  return wholeHundredths(lineAmount * taxRate).normalised();
}

Amount saleTaxAfterLine(Amount saleTax, Amount lineAmount, Amount lineTax) {
  if (lineAmount >= kSmallestBookedAmount) saleTax = (saleTax + lineTax).truncated(2);
  return saleTax.normalised();
}

LineFigures computeLineFigures(const LineInput& input) {
  LineFigures figures;
  // A huge price (a damaged price list line) with its discount or times the
  // quantity is refused as too long, never wrapped around.
  try {
    figures.unitPrice = input.discountChosen ? discountedUnitPrice(input.salePrice, input.discountRate)
                                             : input.salePrice;
    figures.lineAmount = figures.unitPrice * input.quantity;
    figures.tooLong = figures.lineAmount > kLineAmountLimit;
  } catch (const FigureOverflow&) {
    figures.tooLong = true;
  }
  if (figures.tooLong) {
    figures.lineAmount = Amount();
    return figures;
  }
  if (input.taxOn) figures.lineTax = lineTaxOf(figures.lineAmount, input.taxRate);
  return figures;
}

int64_t lowStockThreshold(int64_t minMaxStock, int64_t lowStockFactor) {
  return minMaxStock * 10 / lowStockFactor;
}

bool isLowStock(int64_t stock, int64_t minMaxStock, int64_t lowStockFactor) {
  return lowStockFactor > 0 && stock <= lowStockThreshold(minMaxStock, lowStockFactor);
}

Amount roundTotal(Amount total) {
  // A total with a third decimal would keep it through the steps below and
  // could even need a d of 1.0; cutting it to hundredths first keeps every
  // result a multiple of 0.05 that does not exceed the total.
  const Amount a = total.truncated(2) * kTen;
  const Amount fraction = a - a.truncated(0);
  const Amount d = (fraction * kTen).roundedHalfEven(0) / kTen;
  const Amount b = a - d;
  const Amount e = d > Amount::fromCents(49) ? Amount::fromCents(50) : Amount();
  return (b + e) / kTen;
}

SettleTotals computeSettleTotals(Amount subtotal, Amount saleTax, bool taxOn, bool roundingOn) {
  SettleTotals totals;
  totals.totalWithTax = taxOn ? subtotal + saleTax : subtotal;
  Amount due = totals.totalWithTax;
  if (roundingOn) {
    const Amount rounded = roundTotal(totals.totalWithTax);
    totals.saleRounding = (rounded - totals.totalWithTax).normalised();
    due = rounded;
  }
  totals.amountDue = due.normalised();
  return totals;
}

}  // namespace zemlo
