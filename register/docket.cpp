#include "docket.h"

#include "printer_output.h"

namespace zemlo {

void printDocketHeader(RegisterState& state) { printText(state, formatDocketHeader(state.settings)); }

void printDocketLine(RegisterState& state) {
  const SaleState& sale = state.sale;
  const DocketArticle article{sale.article.description, sale.typedCode, sale.quantity, sale.unitPrice,
                              sale.lineAmount};
  printText(state, formatDocketArticle(state.settings, article));
}

DocketEndFigures docketEndFigures(const RegisterState& state, DocketKind kind) {
  const SaleState& sale = state.sale;
  DocketEndFigures f;
  f.kind = state.returnDone && kind != DocketKind::kPettyCash ? DocketKind::kReturn : kind;
  f.due = sale.subtotal;  // after the payment the subtotal holds the amount due
  f.tax = sale.saleTax;
  f.rounding = sale.saleRounding;
  // The subtotal before tax and rounding: a settled sale keeps its total
  // with tax; a return or a drawer-only transaction is taken back from
  // the amount due.
  f.subtotal = kind == DocketKind::kSale ? sale.totalWithTax - sale.saleTax : f.due - f.rounding - f.tax;
  f.received = sale.received;
  f.credit = sale.credit;
  f.cheque = sale.cheque;
  f.cash = sale.cash;
  f.cashReceived = sale.cashReceived;
  f.change = sale.change;
  f.pettyCash = sale.salePettyCash;
  f.creditUsed = sale.creditUsed;
  f.chequeUsed = sale.chequeUsed;
  f.cashUsed = sale.cashUsed;
  f.taxOn = state.derived.taxOn;
  f.roundingOn = state.derived.roundingOn;
  f.salesperson = sale.salesperson;
  const DateTexts& date = state.platform.console.dateTexts;
  f.hour = date.hour;
  f.minuteText = date.minuteText();
  f.day = date.day;
  f.monthName = date.monthName;
  f.yearText = date.yearText;
  return f;
}

void printDocketEnd(RegisterState& state, DocketKind kind) {
  printText(state, formatDocketEnd(state.settings, docketEndFigures(state, kind)));
  state.returnDone = false;
  state.sale.cashReceived = Amount();
}

}  // namespace zemlo
