/*
 * Turns the settings into on/off switches and clears a transaction's values for the next one.
 */
#include "register_state.h"

namespace zemlo {

DerivedSettings deriveSettings(const ShopSettings& settings) {
  DerivedSettings derived;
  derived.roundingOn = settings.roundingCode == 'R';
  derived.stockKeepingOn = settings.lowStockFactor > 0;
  derived.taxOn = settings.taxRate > Amount();
  return derived;
}

void resetSaleState(SaleState& sale) {
  // The assignment below resets every field, so the two values that must survive are taken out
  // first.
  const char salesperson = sale.salesperson;
  std::string typedCode = std::move(sale.typedCode);
  sale = SaleState();
  sale.salesperson = salesperson;
  sale.typedCode = std::move(typedCode);
  sale.listRow = 1;
}

}  // namespace zemlo
