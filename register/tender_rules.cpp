/*
 * Keeps the running sums of one payment in the SaleState. takeTender can be called amount after
 * amount until it returns kPaid; closePayment then takes the change out of the cash, once.
 */
#include "tender_rules.h"

namespace zemlo {

std::optional<Tender> tenderForKey(int key) {
  switch (key) {
    case 'C': return Tender::kCash;
    case 'Q': return Tender::kCheque;
    case 'T': return Tender::kCredit;
    default: return std::nullopt;
  }
}

void markTenderUsed(SaleState& sale, Tender tender) {
  switch (tender) {
    case Tender::kCash: sale.cashUsed = true; break;
    case Tender::kCheque: sale.chequeUsed = true; break;
    case Tender::kCredit: sale.creditUsed = true; break;
  }
}

bool isTenderable(Amount amount) { return !amount.isNegative(); }

TenderOutcome takeTender(SaleState& sale, Tender tender, Amount amount) {
  const Amount due = sale.subtotal;
  TenderOutcome outcome;
  if (tender == Tender::kCash) {
    sale.cash += amount;
  } else {
    // Tested before any sum changes, so a refused amount leaves the sale as it was. Reaching the
    // amount due exactly is allowed.
    if (sale.cheque + sale.credit + amount > due) {
      outcome.result = TenderResult::kExceedsTotal;
      return outcome;
    }
    (tender == Tender::kCheque ? sale.cheque : sale.credit) += amount;
  }
  sale.received += amount;
  if (sale.received < due) {
    outcome.shortfall = sale.received - due;
    return outcome;
  }
  sale.change = sale.received - due;
  outcome.result = TenderResult::kPaid;
  return outcome;
}

void closePayment(SaleState& sale) {
  // Copied before the subtraction: 30.00 tendered for 23.10 gives cashReceived 30.00 and cash
  // 23.10.
  sale.cashReceived = sale.cash;
  sale.cash -= sale.change;
}

}  // namespace zemlo
