/*
 * Turns one article entry into a sale line: reads the quantity, has the figures computed, stores
 * them, shows the line and adds its tax to the sale's. The steps share RegisterState: the figures
 * are computed from it and the list line is formatted from what was just stored, so each store
 * must precede its reader. An empty or too long entry leaves entryCancelled set and adds nothing
 * to the tax.
 */
#include "article_line.h"

#include "entry_fields.h"
#include "common/console/justified_text.h"
#include "sale_arithmetic.h"
#include "sale_screen.h"

namespace zemlo {
namespace {

// The list row whose line makes the sale list scroll.
constexpr int kScrollRow = 6;

LineInput lineInputFor(const RegisterState& state) {
  LineInput input;
  input.salePrice = state.sale.article.salePrice;
  input.discountChosen = state.entry.discountChosen;
  input.discountRate = state.entry.discountRate;
  input.quantity = state.sale.quantity;
  input.taxOn = state.derived.taxOn;
  input.taxRate = state.settings.taxRate;
  return input;
}

void showTooLong(RegisterState& state) {
  state.console().selectArea(62, 3, 72, 3, kRed, kWhite);
  state.console().writeText("No.to long");
  state.entry.entryCancelled = true;
}

// Writes the line on the next row of the sale list; the fifth line of a
// sale and every later one scroll the list up by one line.
void showListLine(RegisterState& state, Amount lineTax) {
  Console& console = state.console();
  SaleState& sale = state.sale;
  sale.listRow = static_cast<int16_t>(sale.listRow + 1);
  console.moveCursor(2, sale.listRow);
  console.writeText(formatSaleListLine(state, lineTax));
  if (sale.listRow == kScrollRow) {
    for (int i = 0; i < kScrollRow; ++i) console.writeText("\r\n");
    // Back on row 5, the next call steps to row 6 again, writes there and scrolls once more.
    sale.listRow = kScrollRow - 1;
  }
  state.saleInProgress = true;
}

}  // namespace

std::string formatSaleListLine(const RegisterState& state, Amount lineTax) {
  const SaleState& sale = state.sale;
  const std::string unit = formatAmountText(state, sale.unitPrice);
  const std::string line = formatAmountText(state, sale.lineAmount);
  const std::string& description = sale.article.description;
  const int64_t quantity = sale.quantity;
  if (!state.derived.taxOn)
    return rightJustified(description, 31) + rightJustified(quantity, 4) + "  X " + rightJustified(unit, 13) +
           " = " + rightJustified(line, 13);
  // With each text inside its width this form takes 27+3+3+11+2+13+3+10 = 72 columns, the tax-off
  // form 68; the description gives up 4 columns.
  return rightJustified(description, 27) + rightJustified(quantity, 3) + " X " + rightJustified(unit, 11) +
         " =" + rightJustified(line, 13) + " + " + rightJustified(formatAmountText(state, lineTax), 10);
}

Amount computeLine(RegisterState& state) {
  SaleState& sale = state.sale;
  // A cancelled entry leaves this zero in the sale.
  sale.quantity = 0;
  const int16_t quantity = readQuantityField(state);
  Amount lineTax;
  if (state.entry.entryCancelled) {
    state.console().moveCursor(1, 1);
    state.console().writeText("   ");
  } else {
    // lineInputFor takes the quantity from the sale, so it must be stored before the figures are
    // computed.
    sale.quantity = quantity;
    selectSaleList(state);
    const LineFigures figures = computeLineFigures(lineInputFor(state));
    sale.unitPrice = figures.unitPrice;
    if (figures.tooLong) {
      showTooLong(state);
    } else {
      sale.lineAmount = figures.lineAmount;
      lineTax = figures.lineTax;
      showListLine(state, lineTax);
      sale.saleTax = saleTaxAfterLine(sale.saleTax, sale.lineAmount, lineTax);
    }
  }
  sale.saleTax = sale.saleTax.normalised();
  return lineTax;
}

}  // namespace zemlo
