#include "settle_sale.h"

namespace zemlo {

// Placeholder until the payment screen is written: the subtotal is taken as
// paid exactly in cash.
bool settleSale(RegisterState& state) {
  SaleState& sale = state.sale;
  sale.totalWithTax = sale.subtotal + sale.saleTax;
  sale.cash = sale.subtotal;
  sale.cashReceived = sale.subtotal;
  sale.received = sale.subtotal;
  sale.change = Amount();
  sale.cashUsed = true;
  return true;
}

}  // namespace zemlo
