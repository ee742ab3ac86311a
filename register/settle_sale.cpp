/*
 * Takes the payment for a sale by repeating one round until the amount due is covered. After
 * showSaleTotals, each round asks for a tender and an amount, and takeTender books it into
 * state.sale and reports whether it exceeds the total, falls short or pays the sale. The helpers
 * here only read keys and paint fields; the payment rules sit behind takeTender, isTenderable and
 * closePayment. Refused, empty and short entries all lead back to the tender prompt or the amount
 * field, so the loop ends only with a paid sale.
 */
#include "settle_sale.h"

#include <optional>
#include <string>

#include "common/console/ascii_text.h"
#include "common/console/console_routines.h"
#include "common/console/text_placement.h"
#include "common/console/key_codes.h"
#include "entry_fields.h"
#include "sale_loop.h"
#include "sale_screen.h"
#include "settle_totals.h"
#include "tender_rules.h"

namespace zemlo {
namespace {

void clearBlue(Console& console, int left, int line, int right) {
  console.selectArea(left, line, right, line, kBlue, kBlue);
  console.clearArea();
}

// Step 1: waits for C, Q or T. An extended key is refused as a whole, so
// that a function or cursor key whose scan code happens to be a letter
// never chooses a tender.
Tender askTender(RegisterState& state) {
  Console& console = state.console();
  showStatus(state, std::string(25, ' ') + "Please enter C or Q or T.");
  writeInWindow(console, 71, 5, 72, kCyan, kBlack, " ");
  console.moveCursor(1, 1);
  for (;;) {
    // Upper-cased first, so "q" chooses like "Q" and the field shows the capital letter.
    const int key = toUpperAscii(console.readKey());
    if (key == kExtendedKey) {
      // Takes the scan code that follows, or the next round would read it as a key of its own. The
      // refusal then sounds a single tone.
      console.readKey();
    } else if (const std::optional<Tender> tender = tenderForKey(key)) {
      // Wipes the description field, where "Payment is exceeding total" may still stand from the
      // round before.
      console.selectArea(9, 7, 35, 7, kFieldBackground, kBlack);
      console.clearArea();
      writeInWindow(console, 71, 5, 72, kFieldBackground, kBlack, std::string(1, static_cast<char>(key)));
      return *tender;
    }
    lowTone(console);
  }
}

// Step 3: the amount for the tender; nothing for an empty entry. A refused
// amount is asked again, and so is a negative one, with the low tone.
std::optional<Amount> readTenderAmount(RegisterState& state, Tender tender) {
  Console& console = state.console();
  for (;;) {
    clearBlue(console, 62, 7, 72);
    writeInWindow(console, 62, 7, 72, kCyan, kBlack, std::string(10, ' '));
    console.moveCursor(1, 1);
    const Amount amount = readMoneyField(state);
    // Repaints the cheque and credit field before the checks, so it loses the entry colour even
    // when the entry is empty or refused. For cash, showTaken clears it.
    if (tender != Tender::kCash) {
      console.selectArea(62, 7, 72, 7, kFieldBackground, kBlack);
      console.clearArea();
      console.writeText(std::string(10, ' '));
    }
    // Tested before the amount, so an empty entry goes back to the tender prompt and is not judged
    // as a sum.
    if (state.entry.entryCancelled) return std::nullopt;
    if (state.entry.entryError != 0) continue;
    if (isTenderable(amount)) return amount;
    lowTone(console);
  }
}

// Step 5: the amount taken and the sum received so far.
void showTaken(RegisterState& state, Tender tender, Amount amount) {
  Console& console = state.console();
  if (tender == Tender::kCash) clearBlue(console, 62, 7, 72);
  writeInWindow(console, 62, 7, 72, kFieldBackground, kBlack, amount.toFixed(2, 10));
  clearBlue(console, 62, 9, 72);
  writeInWindow(console, 62, 9, 72, kFieldBackground, kBlack, state.sale.received.toFixed(2, 10));
}

void showExceeding(RegisterState& state) {
  writeInWindow(state.console(), 9, 7, 36, kFieldBackground, kRed, "Payment is exceeding total");
  lowTone(state.console());
  state.console().pause(state.console().pauses.longPause);
}

// The shortfall arrives as a negative amount: 20.00 towards 23.10 shows as -3.10. The label's last
// blank falls on column 27, where the amount starts, so the amount is written second.
void showShortfall(RegisterState& state, Amount shortfall) {
  Console& console = state.console();
  writeInWindow(console, 9, 11, 28, kBlue, kWhite, "   S H O R T   >   ");
  writeInWindow(console, 27, 11, 36, kFieldBackground, kRed, shortfall.toFixed(2, 9));
  lowTone(console);
  console.pause(console.pauses.mediumPause);
}

void showPaid(RegisterState& state) {
  Console& console = state.console();
  const SaleState& sale = state.sale;
  // An exact payment leaves the change field blank instead of showing 0.00.
  if (sale.change > Amount())
    writeInWindow(console, 62, 11, 72, kFieldBackground, kBlack, sale.change.toFixed(2, 10));
  writeInWindow(console, 9, 11, 28, kBlue, kYellow, "  This Sale is    ");
  clearBlue(console, 27, 11, 36);
  writeInWindow(console, 27, 11, 36, kGreen, kWhite, "*  O K  *");
}

void resetPayment(SaleState& sale) {
  sale.received = sale.cash = sale.cheque = sale.credit = sale.change = Amount();
}

}  // namespace

bool settleSale(RegisterState& state) {
  SaleState& sale = state.sale;
  // Starts the payment from zero, so tenders left in the sale cannot count towards this total.
  resetPayment(sale);
  showSaleTotals(state);
  for (;;) {
    const Tender tender = askTender(state);
    showStatus(state, std::string(15, ' ') + "  Please enter the amount received and " + kEnterSymbol + ".");
    // Marked before the amount is read, so a tender counts as used even if its entry is then left
    // empty or refused.
    markTenderUsed(sale, tender);
    const std::optional<Amount> amount = readTenderAmount(state, tender);
    if (!amount) continue;
    const TenderOutcome outcome = takeTender(sale, tender, *amount);
    if (outcome.result == TenderResult::kExceedsTotal) {
      showExceeding(state);
      continue;
    }
    showTaken(state, tender, *amount);
    if (outcome.result == TenderResult::kShort) {
      showShortfall(state, outcome.shortfall);
      continue;
    }
    // Shows sale.change, which takeTender has already set, before closePayment finishes the
    // figures.
    showPaid(state);
    closePayment(sale);
    return true;
  }
}

}  // namespace zemlo
