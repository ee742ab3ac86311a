/*
 * Turns the running subtotal into the amount due, stores the tax total and the rounding in the
 * sale, and writes the figures line by line. The derived figures come from one computation made
 * before anything is drawn. The subtotal it reads is replaced at the end, so a second run would
 * start from the amount due as if it were still the subtotal.
 */
#include "settle_totals.h"

#include <string>

#include "entry_fields.h"
#include "common/console/justified_text.h"
#include "sale_arithmetic.h"
#include "sale_screen.h"

namespace zemlo {
namespace {

constexpr char kRule = '\xC4';  // "─"
constexpr int kLabelColumn = 23;

// Each totals line: the label, then the amount text right-justified in 14.
void writeTotalLine(RegisterState& state, int row, const char* label, Amount amount) {
  state.console().moveCursor(kLabelColumn, row);
  state.console().writeText(label + rightJustified(formatAmountText(state, amount), 14));
}

void writeRule(RegisterState& state, int row, int column, int length) {
  state.console().moveCursor(column, row);
  state.console().writeText(std::string(length, kRule));
}

}  // namespace

void showSaleTotals(RegisterState& state) {
  SaleState& sale = state.sale;
  const DerivedSettings& derived = state.derived;
  const SettleTotals totals = computeSettleTotals(sale.subtotal, sale.saleTax, derived.taxOn, derived.roundingOn);
  sale.totalWithTax = totals.totalWithTax;
  sale.saleRounding = totals.saleRounding;
  selectSaleList(state);
  // Counts in a copy, so these lines do not move sale.listRow. With tax and rounding both on they
  // take six lines, listRow + 1 to listRow + 6, and nothing here scrolls for them.
  int row = sale.listRow;
  if (derived.taxOn) {
    writeRule(state, ++row, 3, 72);
    writeTotalLine(state, ++row, "SUBTOTAL        = ", sale.subtotal);
    writeTotalLine(state, ++row, "TAX IS          = ", sale.saleTax);
    writeTotalLine(state, ++row, "TOTAL and TAX   = ", sale.totalWithTax);
  } else {
    writeRule(state, ++row, 7, 63);
    writeTotalLine(state, ++row, derived.roundingOn ? "SUBTOTAL        = " : "TOTAL           = ", sale.subtotal);
  }
  if (derived.roundingOn) {
    writeTotalLine(state, ++row, "ROUNDING        = ", sale.saleRounding);
    writeTotalLine(state, ++row, "TOTAL           = ", totals.amountDue);
  }
  // Comes after the lines above, which still show the old subtotal.
  sale.subtotal = totals.amountDue;
  state.console().selectArea(62, 3, 72, 3, kFieldBackground, kBlack);
  state.console().writeText(sale.subtotal.toFixed(2, 10));
}

}  // namespace zemlo
