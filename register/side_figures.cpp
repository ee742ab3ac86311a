/*
 * Works out the figures of a refund and lays out return and expense lines as text in columns. The
 * two figure functions take a whole return total; the four formatters take amounts as given and
 * pass each through amountText, which adds the shop's currency sign setting. Docket lines have a
 * wide and a small form, picked by the settings, and carry their line end, while list lines have
 * one form and none.
 */
#include "side_figures.h"

#include "docket_format.h"
#include "entry_fields.h"
#include "common/console/justified_text.h"
#include "sale_arithmetic.h"

namespace zemlo {
namespace {

constexpr Amount kHundred = Amount::fromInteger(100);

std::string amountText(const ShopSettings& s, Amount amount) { return formatAmountText(s.currencySign, amount); }

// The small docket's gap: the pad and one blank.
std::string smallGap(const ShopSettings& s) { return std::string(docketPad(s) + 1, ' '); }

}  // namespace

Amount returnTaxOf(Amount total, Amount taxRate) {
  // The rate is in percent, so the product already counts hundredths and is rounded before the
  // division: -0.30 at 15 gives -4.5, then -4, then -0.04.
  return ((total * taxRate).roundedHalfEven(0) / kHundred).normalised();
}

RefundRounding roundRefund(Amount total) {
  // roundTotal rounds a sale total down to 0.05; a refund, negative, is
  // rounded the same way towards zero.
  const Amount rounded = total.isNegative() ? -roundTotal(-total) : roundTotal(total);
  // For -12.396 the refund is -12.35 and the rounding 0.046, so the cut third decimal is part of
  // it.
  return {rounded, (rounded - total).normalised()};
}

std::string formatReturnListLine(const ShopSettings& s, const DocketArticle& line) {
  return line.description + rightJustified(line.quantity, 4) + " X " +
         rightJustified(amountText(s, line.unitPrice), 13) + " = " +
         rightJustified(amountText(s, line.lineAmount), 13);
}

std::string formatReturnDocketLine(const ShopSettings& s, const DocketArticle& line) {
  if (s.wideDocket())
    return line.description + rightJustified(line.quantity, 4) + "  x " +
           rightJustified(amountText(s, line.unitPrice), 11) +
           rightJustified(amountText(s, line.lineAmount), 11) + "\r\n";
  return line.code + smallGap(s) + rightJustified(line.quantity, 3) + " x " +
         rightJustified(amountText(s, line.unitPrice), 10) +
         rightJustified(amountText(s, line.lineAmount), 11) + "\r\n";
}

std::string formatExpenseListLine(const ShopSettings& s, const std::string& description, Amount amount) {
  return rightJustified(description, 33) + rightJustified(amountText(s, amount), 14);
}

std::string formatExpenseDocketLine(const ShopSettings& s, const std::string& code, const std::string& description,
                                    Amount amount) {
  if (s.wideDocket())
    return code + rightJustified(description, 31) + rightJustified(amountText(s, amount), 19) + "\r\n";
  // A shorter description is taken whole and gets no padding here.
  return description.substr(0, 23) + smallGap(s) + rightJustified(amountText(s, amount), 11) + "\r\n";
}

}  // namespace zemlo
