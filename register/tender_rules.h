// The rules of the payment: which keys choose a tender, and what one
// tendered amount does to the sale. Cheque and credit together may not
// exceed the amount due; cash may, and the excess is the change. The
// screen of the payment is settle_sale; this file holds only the rules.
#pragma once

#include <optional>

#include "common/datafiles/amount.h"
#include "register_state.h"

namespace zemlo {

enum class Tender { kCash, kCheque, kCredit };

// C cash, Q cheque, T credit (upper case, as the tender prompt converts
// them); nothing for any other key.
std::optional<Tender> tenderForKey(int key);
// Sets the tender-used flag of the tender in the sale.
void markTenderUsed(SaleState& sale, Tender tender);

// A tendered amount of a sale must not be negative: a negative cheque or
// credit would let the two together pass the amount due, and a negative
// cash amount would turn the day's takings wrong. (Returns and petty cash
// pay money out with their own signs and do not come through here.)
bool isTenderable(Amount amount);

enum class TenderResult {
  kExceedsTotal,  // cheque and credit would pass the amount due: not taken
  kShort,         // taken, but the sale is not yet paid
  kPaid,          // taken, and the sale is paid (with change when above)
};

struct TenderOutcome {
  TenderResult result = TenderResult::kShort;
  Amount shortfall;  // received - amount due, negative, for kShort
};

// Applies one tendered amount to the sale, whose subtotal is the amount
// due. A taken amount adds to its tender and to received; when received
// passes the amount due the difference is the change.
TenderOutcome takeTender(SaleState& sale, Tender tender, Amount amount);

// The end of a paid sale: the cash received is the cash tendered, and the
// cash kept is that less the change.
void closePayment(SaleState& sale);

}  // namespace zemlo
