// The PETTY CASH SCREEN: expenses paid out of the till against codes of the
// working price list. Each confirmed expense is a "$" record with the
// negated amount, a list line and a docket line; the sum of the expenses
// becomes the received amount of the transaction's total record, which the
// sale loop writes.
#include <optional>
#include <string>

#include "code_field.h"
#include "common/console/console_routines.h"
#include "common/datafiles/price_list.h"
#include "entry_fields.h"
#include "common/console/justified_text.h"
#include "printer_output.h"
#include "sale_loop.h"
#include "sale_screen.h"
#include "side_figures.h"
#include "side_screen_parts.h"
#include "side_screens.h"

namespace zemlo {
namespace {

constexpr TitleBox kTitle{23, 1, 53, 3, kGreen, kBlack, "      PETTY CASH SCREEN      ", 56, 2, 26};

constexpr ScreenLabel kLabels[] = {
    {14, 6, "Code of Expense"},
    {19, 8, "The sum of Expense"},
    {14, 10, "Is this correct?  Y/N "},
    {42, 10, "Another Expense   Y/N "},
};

void drawScreen(RegisterState& state) {
  Console& console = state.console();
  SaleState& sale = state.sale;
  sale.cash = sale.cheque = sale.credit = sale.change = Amount();
  clearUpperWindow(console);
  drawTitleBox(console, kTitle);
  showHelp(state, 10, "The expense code used must be recorded in the pricelist.");
  writeLabels(console, kLabels, kBlue, kWhite);
}

// Step E.1: the value fields blanked, then the long pause.
void blankValueFields(Console& console) {
  fillWindow(console, 42, 8, 51, kFieldBackground, kBlack);
  writeInWindow(console, 36, 10, 37, kFieldBackground, kBlack, " ");
  writeInWindow(console, 64, 10, 65, kFieldBackground, kBlack, " ");
  writeInWindow(console, 42, 6, 69, kFieldBackground, kBlack, std::string(27, ' '));
  console.pause(console.pauses.longPause);
}

// The code and its price list entry; nothing when the code was cancelled
// or is not in the working price list.
std::optional<PriceListEntry> askExpenseCode(RegisterState& state) {
  Console& console = state.console();
  showHelp(state, 10, " Please enter expense code or press \"ESC\" to get out.");
  fillWindow(console, 31, 6, 36, kCyan, kBlack);
  console.selectArea(31, 6, 37, 6, kCyan, kBlack);
  const std::string code = readCodeField(state);
  if (state.entry.entryCancelled) return std::nullopt;
  writeInWindow(console, 31, 6, 37, kFieldBackground, kBlack, code);
  std::optional<PriceListEntry> entry = findPriceListEntry(code, PriceListLookup::kUpToMinMax);
  if (!entry) {
    writeInWindow(console, 42, 6, 71, kRed, kWhite, "    CODE  NOT  FOUND !     ");
    lowTone(console);
    console.pause(console.pauses.longPause);
    return std::nullopt;
  }
  writeInWindow(console, 42, 6, 69, kFieldBackground, kBlack, entry->description);
  return entry;
}

std::optional<Amount> askAmount(RegisterState& state) {
  Console& console = state.console();
  showHelp(state, 15, std::string("Please enter the amount of the expense and ") + kEnterSymbol + ".");
  // Money paid out is typed as it is; a negative amount would book money
  // taken in as an expense, so it is asked again.
  const std::optional<Amount> amount = askPrice(state, [&] {
    writeInWindow(console, 42, 8, 52, kCyan, kBlack, std::string(10, ' '));
    console.moveCursor(1, 1);
  });
  if (!amount) return std::nullopt;
  fillWindow(console, 42, 8, 52, kBlue, kBlue);
  writeInWindow(console, 42, 8, 52, kFieldBackground, kBlack, amount->toFixed(2, 10));
  return amount;
}

// "Is this correct?": the key, Escape included (entryCancelled).
char askConfirm(RegisterState& state) {
  Console& console = state.console();
  showHelp(state, 25, " Please enter \"Y\" or \"N\".");
  writeInWindow(console, 36, 10, 37, kRed, kWhite, " ");
  console.moveCursor(1, 1);
  const char key = readConfirmKey(state);
  fillWindow(console, 36, 10, 37, kBlue, kBlue);
  if (!state.entry.entryCancelled) writeInWindow(console, 36, 10, 37, kFieldBackground, kBlack, std::string(1, key));
  return key;
}

// The list line, the "$" record and the docket line of a confirmed
// expense; its amount L (negative) adds to the transaction's expenses.
void recordExpense(RegisterState& state, const PriceListEntry& entry, Amount amount) {
  const int row = advanceListLine(state, 6, 5, 6);
  state.console().moveCursor(11, row);
  state.console().writeText(formatExpenseListLine(state.settings, entry.description, amount));
  const DateTexts& time = state.console().dateTexts;
  appendJournalItem(state.journal, JournalItem{'$', entry.code, 0, entry.wholesalePrice, entry.salePrice,
                                               entry.salePrice, amount, time.hour, time.minute});
  if (refreshPrinterReady(state))
    printText(state, formatExpenseDocketLine(state.settings, entry.code, entry.description, amount));
  state.sale.salePettyCash += amount;
}

// One expense from its code to its confirmation (step E).
void enterExpense(RegisterState& state) {
  for (;;) {
    blankValueFields(state.console());
    const std::optional<PriceListEntry> entry = askExpenseCode(state);
    if (!entry) return;
    for (;;) {
      const std::optional<Amount> amount = askAmount(state);
      if (!amount) break;  // the expense again from its code
      const char key = askConfirm(state);
      if (state.entry.entryCancelled) continue;  // the amount again
      if (key == 'N') break;
      recordExpense(state, *entry, -*amount);
      return;
    }
  }
}

// "Another Expense   Y/N ": true for Y; Escape asks again.
bool anotherExpense(RegisterState& state) {
  Console& console = state.console();
  for (;;) {
    showHelp(state, 25, " Please enter \"Y\" or \"N\".");
    writeInWindow(console, 64, 10, 65, kCyan, kBlack, " ");
    console.moveCursor(1, 1);
    const char key = readConfirmKey(state);
    if (!state.entry.entryCancelled) return key == 'Y';
  }
}

void showTotalExpense(RegisterState& state) {
  Console& console = state.console();
  int row = nextListLine(state);
  console.setForeground(kRed);
  console.moveCursor(18, row);
  console.writeText(std::string(40, '\xC4'));
  row = nextListLine(state);
  console.setForeground(kRed);
  console.moveCursor(18, row);
  console.writeText("TOTAL EXPENSE           = " +
                    rightJustified(formatAmountText(state, state.sale.salePettyCash), 14));
}

}  // namespace

void runPettyCashScreen(RegisterState& state) {
  drawScreen(state);
  do enterExpense(state);
  while (anotherExpense(state));
  state.pettyDone = true;
  state.sale.received = state.sale.salePettyCash;
  showTotalExpense(state);
  redrawSaleForm(state);
  highTone(state.console());
}

}  // namespace zemlo
