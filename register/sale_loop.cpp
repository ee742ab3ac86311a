/*
 * Drives the register through nested loops that share one RegisterState. runDay repeats
 * runTransaction, afterTransaction and the idle clock; runTransaction takes the salesperson key
 * and then lets runCodePrompts hand typed codes to dispatchCode. The CodeResult that comes back
 * steers control: ask for another code, start over at the salesperson key, or finish through
 * endTransaction. A finished sale goes to the journal, the drawer, the docket and the day's
 * takings, in that order.
 */
#include "sale_loop.h"

#include <string>

#include "article_entry.h"
#include "code_field.h"
#include "hardware_check.h"
#include "common/console/console_routines.h"
#include "common/console/text_placement.h"
#include "idle_clock.h"
#include "printer_output.h"
#include "sale_screen.h"
#include "transaction_commands.h"

namespace zemlo {

namespace {

void startDay(RegisterState& state) {
  state.console().setBreakChecking(false);
  state.lastClockMinute = 0;
  state.takings = DayTakings();
  state.console().showCursor(true);
}

// Steps 2 and 3: the sale screen and the salesperson key.
void beginTransaction(RegisterState& state) {
  // Must be off before drawSaleScreen, which otherwise leaves the rest of the screen and the sale
  // list uncleared.
  state.newArticleMode = false;
  drawSaleScreen(state);
  showStatus(state, std::string(20, ' ') + "    Please enter your sales code.");
  waitSalespersonKey(state);
  // With this false, cancelling the code entry leads back to the salesperson key; once a sale is
  // in progress, it just asks for the code again.
  state.saleInProgress = false;
  if (refreshPrinterReady(state)) printDocketHeader(state);
  resetSaleState(state.sale);
}

// Step 4: the code prompt; returns the typed code.
std::string readCodePrompt(RegisterState& state) {
  Console& console = state.console();
  // Cleared before the read, because runCodePrompts tests the flag afterwards and a leftover from
  // an earlier field would look like a cancelled code.
  state.entry.entryCancelled = false;
  // The journal stays open from the first code prompt to the transaction
  // end; the price list is opened by each lookup and closed after it.
  if (!state.journal.isOpen()) openJournal(state.journal);
  writeInWindow(console, 9, 7, 38, kFieldBackground, kBlack, std::string(27, ' '));
  writeInWindow(console, 35, 9, 36, kFieldBackground, kBlack, " ");
  showStatus(state, std::string(5, ' ') + "   Please enter the article code, or \"F\" and " +
                        kEnterSymbol + " to finish sale.");
  console.selectArea(30, 5, 36, 5, kBlue, kBlue);
  console.clearArea();
  writeInWindow(console, 30, 5, 36, kCyan, kBlack, std::string(6, ' '));
  console.moveCursor(1, 1);
  const std::string code = readCodeField(state);
  // Repaints the cyan entry field in the normal field colours, with the code as it was read.
  writeInWindow(console, 30, 5, 36, kFieldBackground, kBlack, code);
  clearStatus(state);
  return code;
}

// Code prompts until the transaction ends one way or another.
CodeResult runCodePrompts(RegisterState& state) {
  for (;;) {
    const std::string code = readCodePrompt(state);
    if (state.entry.entryCancelled) {
      if (!state.saleInProgress) return {CodeOutcome::kNewTransaction};
      continue;
    }
    state.pettyDone = false;
    const CodeResult result = dispatchCode(state, code);
    if (result.outcome != CodeOutcome::kBackToCodePrompt) return result;
  }
}

// One transaction from the salesperson prompt to the after-transaction step.
void runTransaction(RegisterState& state) {
  for (;;) {
    beginTransaction(state);
    const CodeResult result = runCodePrompts(state);
    if (result.outcome == CodeOutcome::kNewTransaction) continue;
    // An outcome that is neither kNewTransaction nor kTransactionEnd returns without a journal
    // total, docket end or takings.
    if (result.outcome == CodeOutcome::kTransactionEnd) endTransaction(state, result.kind);
    return;
  }
}

void addToTakings(RegisterState& state) {
  const SaleState& sale = state.sale;
  DayTakings& takings = state.takings;
  takings.cash += sale.cash;
  takings.cheque += sale.cheque;
  takings.credit += sale.credit;
  takings.tax += sale.saleTax;
  takings.rounding += sale.saleRounding;
  takings.pettyCash += sale.salePettyCash;
  takings.total += sale.subtotal;
}

}  // namespace

void endTransaction(RegisterState& state, DocketKind kind) {
  Console& console = state.console();
  readTimeText(console);
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  console.showCursor(false);
  drawHeaderClock(console);
  console.showCursor(true);
  const SaleState& sale = state.sale;
  if (!state.journal.isOpen()) openJournal(state.journal);
  // Written before the printer is looked at, so a printer that is not ready costs the docket end
  // but not the journal's total.
  appendJournalTotal(state.journal, JournalTotal{sale.cash, sale.cheque, sale.credit, sale.saleTax,
                                                 sale.subtotal, sale.received, sale.change});
  openDrawer(state);
  if (refreshPrinterReady(state)) printDocketEnd(state, kind);
  addToTakings(state);
}

// Closes the journal before waiting for a key, so it is closed both when the day ends here and
// while the idle clock runs. An answer other than DAYEND, an empty one included, means another
// sale.
bool afterTransaction(RegisterState& state) {
  Console& console = state.console();
  closeJournal(state.journal);
  showStatus(state, std::string(5, ' ') + "    Press " + kEnterSymbol +
                        " for next sale or type DAYEND to close for TODAY");
  console.selectArea(9, 5, 29, 5, kBlue, kYellow);
  console.clearArea();
  console.writeText(std::string("Type DAYEND or ") + kEnterSymbol + " ");
  writeInWindow(console, 30, 5, 36, kCyan, kBlue, std::string(6, ' '));
  console.moveCursor(1, 1);
  return readCodeField(state) == "DAYEND";
}

void runDay(RegisterState& state) {
  startDay(state);
  for (;;) {
    // Reset once for each transaction, while pettyDone is reset before each dispatched code.
    state.returnDone = false;
    runTransaction(state);
    if (afterTransaction(state)) return;
    runIdleClock(state);
  }
}

}  // namespace zemlo
