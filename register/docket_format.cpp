/*
 * Turns the shop settings and the figures of a transaction into the text of a customer's docket,
 * as strings that the caller prints. The header, article and end functions keep no state between
 * calls; formatDocketEnd joins the five end parts in printing order. The docket width picks the
 * layout: wide article lines take 56 columns, small ones 34 plus a pad of blanks. Totals are laid
 * out as bare bodies first, and formatDocketTotals then puts the article code and release around
 * them. The column sums hold as long as words and amounts fit their fields.
 */
#include "docket_format.h"

#include <algorithm>
#include <vector>

#include "entry_fields.h"
#include "common/console/justified_text.h"

namespace zemlo {
namespace {

constexpr const char* kLineEnd = "\r\n";

// A docket line or word of the settings, exactly as stored.
const std::string& docketLine(const ShopSettings& s, DocketLineIndex index) { return s.docketLines[index]; }
const std::string& word(const ShopSettings& s, DocketWordIndex index) { return s.words[index]; }

// The currency sign of the settings, one blank and two decimals: with the sign "$ " an amount of
// 3.00 becomes "$  3.00", seven characters that the callers right justify.
std::string amountText(const ShopSettings& s, Amount amount) {
  return formatAmountText(s.currencySign, amount);
}

std::string padText(const ShopSettings& s) { return std::string(docketPad(s), ' '); }

// The texts of the four totals.
struct TotalTexts {
  // formatDocketTotals fills these by position: subtotal, tax, rounding, amount due. All four have
  // the same type, so a changed order would swap figures without notice.
  std::string s, t, r, d;
};

// Gives two lines, or one when neither tax nor rounding is on. The field widths of a line add up
// to 56, for instance 11 + 14 + 12 + 5 + 14 for the tax line, so a changed width must be made up
// in the same line.
std::vector<std::string> wideTotals(const ShopSettings& st, const TotalTexts& x, bool taxOn,
                                    bool roundingOn) {
  const std::string& total = word(st, kWordTotal);
  const std::string& subtotal = word(st, kWordSubtotal);
  const std::string& rounding = word(st, kWordRounding);
  const std::string taxLine = rightJustified(subtotal, 11) + rightJustified(x.s, 14) +
                              rightJustified(word(st, kWordTax), 12) + "     " + rightJustified(x.t, 14);
  if (taxOn && roundingOn)
    return {taxLine, rightJustified(rounding, 11) + rightJustified(x.r, 14) + rightJustified(total, 14) +
                         rightJustified(x.d, 17)};
  if (taxOn) return {taxLine, rightJustified(total, 42) + rightJustified(x.d, 14)};
  if (roundingOn)
    return {rightJustified(subtotal, 11) + rightJustified(x.s, 14) + rightJustified(rounding, 17) +
                rightJustified(x.r, 14),
            rightJustified(total, 39) + rightJustified(x.d, 17)};
  return {rightJustified(total, 39) + rightJustified(x.d, 17)};
}

// The widths add up to 34 plus the pad, for instance 6 + 11 + pad + 6 + 11 for the tax line, which
// equals docketWidth from 34 to 39.
std::vector<std::string> smallTotals(const ShopSettings& st, const TotalTexts& x, bool taxOn,
                                     bool roundingOn) {
  const std::string& total = word(st, kWordTotal);
  const std::string pad = padText(st);
  // The subtotal word is cut to six characters but not padded, so a shorter word would pull the
  // columns after it to the left. The rounding word below is cut and then justified to six.
  const std::string taxLine = word(st, kWordSubtotal).substr(0, 6) + rightJustified(x.s, 11) + pad +
                              rightJustified(word(st, kWordTax), 6) + rightJustified(x.t, 11);
  const std::string roundLine = rightJustified(word(st, kWordRounding).substr(0, 6), 6) +
                                rightJustified(x.r, 8) + pad + rightJustified(total, 8) +
                                rightJustified(x.d, 12);
  // Without tax the first line puts the subtotal figure, not the amount due, beside the total
  // word; when rounding is on, roundLine follows with the amount due.
  const std::string subtotalLine = pad + rightJustified(total, 21) + rightJustified(x.s, 13);
  if (taxOn && roundingOn) return {taxLine, roundLine};
  if (taxOn) return {taxLine, pad + rightJustified(total, 20) + rightJustified(x.d, 14)};
  if (roundingOn) return {subtotalLine, roundLine};
  return {subtotalLine};
}

// One tender, refund or paid-out line: the word in 14, the pad, the text in 13.
std::string paidWithLine(const ShopSettings& s, DocketWordIndex wordIndex, Amount amount) {
  return docketLine(s, kPaidWithCode) + rightJustified(word(s, wordIndex), 14) + padText(s) +
         rightJustified(amountText(s, amount), 13) + docketLine(s, kPaidWithRelease) + kLineEnd;
}

// The name of the first salesperson with the key's code; empty when none.
std::string salespersonNameFor(const ShopSettings& s, char key) {
  // Codes and names are matched by index, so both must keep the same order.
  for (size_t i = 0; i < s.salespersonCode.size(); ++i)
    if (s.salespersonCode[i] == key) return s.salespersonName[i];
  return "";
}

}  // namespace

// A negative count handed to std::string would turn into a huge unsigned one and throw, so widths
// below 34 give no pad.
int docketPad(const ShopSettings& settings) { return std::max(0, settings.docketWidth - 34); }

std::string formatDocketHeader(const ShopSettings& s) {
  std::string text = std::string(kLineEnd) + kLineEnd;
  text += docketLine(s, kShopNameLine) + docketLine(s, kShopNameRelease) + kLineEnd;
  text += docketLine(s, kAddressLine) + docketLine(s, kAddressRelease) + kLineEnd;
  text += docketLine(s, kPhoneLine) + docketLine(s, kPhoneRelease) + kLineEnd;
  // The article code goes out once here, on a line without text, because formatDocketArticle adds
  // no code to its lines.
  return text + docketLine(s, kArticleCode) + kLineEnd;
}

std::string formatDocketArticle(const ShopSettings& s, const DocketArticle& a) {
  // Both layouts end in the same 21 price columns, 10 for the unit price and 11 for the line
  // amount. Before them stand 26 + 1 + 4 + 4 columns when wide, or 6 + pad + 1 + 3 + 3 when small,
  // where the typed code takes the place of the description.
  const std::string prices = a.unitPrice.toFixed(2, 10) + a.lineAmount.toFixed(2, 11) + kLineEnd;
  if (s.wideDocket())
    return rightJustified(a.description, 26) + " " + rightJustified(a.quantity, 4) + "  x " + prices;
  return rightJustified(a.code, 6) + std::string(docketPad(s) + 1, ' ') + rightJustified(a.quantity, 3) +
         " x " + prices;
}

std::string formatDocketSeparator(const ShopSettings& s) {
  // The small rule is ten columns shorter than the docket: width 34 has pad 0 and gives 24 dashes,
  // width 37 has pad 3 and gives 27.
  const int dashes = s.wideDocket() ? 46 : docketPad(s) + 1 + 23;
  return docketLine(s, kArticleCode) + std::string(dashes, '-') + kLineEnd;
}

std::string formatDocketTotals(const ShopSettings& s, const DocketEndFigures& f) {
  std::vector<std::string> bodies;
  // Petty cash gets a single total line from the sum received, whatever taxOn and roundingOn say.
  if (f.kind == DocketKind::kPettyCash) {
    const std::string sum = amountText(s, f.received);
    bodies.push_back(s.wideDocket()
                         ? rightJustified(word(s, kWordTotal), 41) + rightJustified(sum, 14)
                         : rightJustified(word(s, kWordTotal), 21) + padText(s) + rightJustified(sum, 13));
  } else {
    const TotalTexts texts{amountText(s, f.subtotal), amountText(s, f.tax), amountText(s, f.rounding),
                           amountText(s, f.due)};
    bodies = s.wideDocket() ? wideTotals(s, texts, f.taxOn, f.roundingOn)
                            : smallTotals(s, texts, f.taxOn, f.roundingOn);
  }
  std::string text;
  for (const std::string& body : bodies)
    text += docketLine(s, kArticleCode) + body + docketLine(s, kArticleRelease) + kLineEnd;
  return text;
}

std::string formatDocketTenders(const ShopSettings& s, const DocketEndFigures& f) {
  // Returning here also leaves out the change line for petty cash.
  if (f.kind == DocketKind::kPettyCash) return paidWithLine(s, kWordCashPaid, f.pettyCash);
  const bool refund = f.kind == DocketKind::kReturn;
  std::string text;
  // The used flags decide, not the amounts, so a tender that was chosen but ended at zero still
  // prints 0.00.
  if (f.creditUsed) text += paidWithLine(s, refund ? kWordCreditRefund : kWordCreditTender, f.credit);
  if (f.chequeUsed) text += paidWithLine(s, refund ? kWordChequeRefund : kWordChequeTender, f.cheque);
  if (f.cashUsed) text += paidWithLine(s, refund ? kWordCashRefund : kWordCashTender, refund ? f.cash : f.cashReceived);
  if (!refund) text += paidWithLine(s, kWordChange, f.change);
  return text;
}

std::string formatServedBy(const ShopSettings& s, const DocketEndFigures& f) {
  const std::string name = salespersonNameFor(s, f.salesperson);
  // The cast keeps the subtraction signed; unsigned, a name of ten letters would wrap round to a
  // huge count. A four-letter name gets five blanks, one of nine or more gets none and is not cut.
  const int blanks = std::max(0, 9 - static_cast<int>(name.size()));
  std::string text = docketLine(s, kServedByCode) + rightJustified(word(s, kWordServedBy), 10) + name +
                     std::string(blanks, ' ');
  // Nine o'clock gives " at 9:05" when wide and "  9:05" when small, where the hour keeps two
  // columns.
  text += s.wideDocket() ? " at " + std::to_string(f.hour) : " " + rightJustified(f.hour, 2);
  text += ":" + f.minuteText + "  " + std::to_string(f.day) + f.monthName + f.yearText;
  return text + docketLine(s, kServedByRelease) + kLineEnd;
}

std::string formatDocketBottom(const ShopSettings& s) {
  std::string text = docketLine(s, kThankYouLine) + docketLine(s, kThankYouRelease) + kLineEnd;
  text += docketLine(s, kBottomNameLine) + docketLine(s, kBottomNameRelease) + kLineEnd;
  return text + docketLine(s, kCallAgainLine) + docketLine(s, kCallAgainRelease) + kLineEnd;
}

std::string formatDocketEnd(const ShopSettings& s, const DocketEndFigures& f) {
  std::string text = formatDocketSeparator(s) + formatDocketTotals(s, f) + formatDocketTenders(s, f) +
                     formatServedBy(s, f) + formatDocketBottom(s);
  // A pushOutLines of zero or less adds nothing.
  for (int i = 0; i < s.pushOutLines; ++i) text += kLineEnd;
  return text;
}

}  // namespace zemlo
