/*
 * Takes one typed code from the lookup to the booked line, with RegisterState carrying the
 * article, the discount, the quantity and the amounts between the steps. enterArticle loops over
 * showArticle, confirmArticle and enterQuantity: a cancelled quantity starts the loop again, a
 * refusal at the confirmation leaves it. enterQuantity expects state.sale.article and the typed
 * code to be set.
 */
#include "article_entry.h"

#include "article_line.h"
#include "common/console/console_routines.h"
#include "common/console/text_placement.h"
#include "common/datafiles/price_list.h"
#include "docket.h"
#include "entry_fields.h"
#include "common/console/justified_text.h"
#include "printer_output.h"
#include "sale_arithmetic.h"
#include "sale_loop.h"
#include "sale_screen.h"

namespace zemlo {
namespace {

constexpr int kLowStockPauseMs = 300;

// The description in its field, the high tone, and the low-stock warning.
void showArticle(RegisterState& state) {
  Console& console = state.console();
  writeInWindow(console, 9, 7, 38, kFieldBackground, kBlack, state.sale.article.description);
  highTone(console);
  const std::string warning = lowStockMessage(state);
  if (warning.empty()) return;
  writeMessage(state, warning);
  lowTone(console);
  console.pause(kLowStockPauseMs);
}

// Y, E, L, M or H go on to the quantity; N and Escape do not.
bool confirmArticle(RegisterState& state) {
  Console& console = state.console();
  // Cleared on each pass, so a discount chosen before a cancelled quantity does not carry over to
  // the next confirmation.
  state.entry.discountRate = Amount();
  showStatus(state, std::string(10, ' ') + "Press Y (or L,M,H discount) for correct, or N for false.");
  writeInWindow(console, 35, 9, 36, kCyan, kBlack, " ");
  console.moveCursor(1, 1);
  const char key = readConfirmKey(state);
  if (!state.entry.entryCancelled)
    writeInWindow(console, 35, 9, 36, kFieldBackground, kBlack, std::string(1, key));
  clearStatus(state);
  return !state.entry.entryCancelled && key != 'N';
}

void clearQuantityField(Console& console, const std::string& shown) {
  console.selectArea(33, 11, 36, 11, kBlue, kBlue);
  console.clearArea();
  writeInWindow(console, 33, 11, 36, kFieldBackground, kBlack, shown);
}

// The journal item, the docket line and the subtotal of a booked line.
void bookLine(RegisterState& state) {
  SaleState& sale = state.sale;
  const DateTexts& time = state.console().dateTexts;
  appendJournalItem(state.journal, JournalItem{sale.salesperson, sale.typedCode, sale.quantity,
                                               sale.article.wholesalePrice, sale.article.salePrice,
                                               sale.unitPrice, sale.lineAmount, time.hour, time.minute});
  // The journal item has already been appended, so a printer that is not ready costs only the
  // docket line and not the booking.
  if (refreshPrinterReady(state)) printDocketLine(state);
  sale.subtotal += sale.lineAmount;
}

}  // namespace

std::string lowStockMessage(const RegisterState& state) {
  const PriceListEntry& article = state.sale.article;
  const int64_t factor = state.settings.lowStockFactor;
  // Stock equal to the threshold counts as low: with minMaxStock 20 and factor 50 the threshold is
  // 4, so stock 4 warns and 5 does not.
  if (!state.derived.stockKeepingOn || !isLowStock(article.stock, article.minMaxStock, factor)) return "";
  return rightJustified(state.sale.typedCode, 7) + " Low STOCK " + rightJustified(article.minMaxStock, 4) +
         rightJustified(lowStockThreshold(article.minMaxStock, factor), 4);
}

void enterArticle(RegisterState& state, const std::string& code) {
  // Set before the lookup, so it also holds a refused code, while the article changes only when a
  // valid one is found.
  state.sale.typedCode = code;
  const std::optional<PriceListEntry> entry = findPriceListEntry(code);
  if (!entry || entry->isExpense()) {
    showMessage(state, entry ? "Is an EXPENSE use > PETTY <" : " Code not found us > NEW < ");
    return;
  }
  state.sale.article = *entry;
  for (;;) {
    showArticle(state);
    if (!confirmArticle(state)) return;
    if (enterQuantity(state)) return;
  }
}

bool enterQuantity(RegisterState& state) {
  Console& console = state.console();
  showStatus(state, std::string(20, ' ') + "Please enter how many items and press " + kEnterSymbol + ".");
  writeInWindow(console, 33, 11, 36, kRed, kWhite, "   ");
  console.moveCursor(1, 1);
  // Reports through the state: entryCancelled for a line to be entered again, otherwise the
  // quantity and lineAmount used below.
  computeLine(state);
  SaleState& sale = state.sale;
  if (state.entry.entryCancelled) {
    clearQuantityField(console, "   ");
    return false;
  }
  // A line of quantity 0 comes to 0.00 and is not booked, but it still counts as dealt with, so
  // the caller does not ask again.
  if (sale.lineAmount >= kSmallestBookedAmount) {
    clearQuantityField(console, rightJustified(sale.quantity, 3));
    bookLine(state);
  }
  return true;
}

}  // namespace zemlo
