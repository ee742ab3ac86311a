#include "transaction_commands.h"

#include "article_entry.h"
#include "common/devices/child_programs.h"
#include "sale_screen.h"
#include "settle_sale.h"
#include "side_screens.h"

namespace zemlo {

namespace {

constexpr CodeResult kBack{CodeOutcome::kBackToCodePrompt};

CodeResult ended(DocketKind kind) { return {CodeOutcome::kTransactionEnd, kind}; }

// Starts an outside program on a cleared screen and redraws the sale screen
// afterwards. The journal is closed (and so synced) first: nothing written
// so far may depend on the child program ending well. The next code prompt
// opens it again.
void runOutsideProgram(RegisterState& state, const char* program, int column,
                       const char* notFound) {
  Console& console = state.console();
  closeJournal(state.journal);
  console.selectArea(1, 1, 80, 25, kCyan, kBlack);
  console.clearArea();
  if (runChildProgram(console, state.platform.children, program, "") == kProgramNotFound) {
    console.clearArea();
    console.moveCursor(column, 12);
    console.writeText(notFound);
    console.pause(console.pauses.longPause);
  }
  drawSaleScreen(state);
}

CodeResult sellNewArticle(RegisterState& state) {
  state.newArticleMode = false;
  runNewArticleScreen(state);
  // A cancelled quantity goes back to the new-article screen, not the prompt.
  while (!enterQuantity(state)) runNewArticleScreen(state);
  return kBack;
}

CodeResult settle(RegisterState& state) {
  if (state.sale.subtotal < Amount::fromCents(1)) return {CodeOutcome::kAfterTransaction};
  settleSale(state);
  return ended(DocketKind::kSale);
}

CodeResult drawerOnly(RegisterState& state) {
  SaleState& sale = state.sale;
  sale.cash = sale.cheque = sale.credit = Amount();
  sale.subtotal = sale.received = sale.change = Amount();
  return ended(DocketKind::kDrawer);
}

CodeResult pettyCash(RegisterState& state) {
  if (state.saleInProgress) {
    showMessage(state, "Can't mix PETTY and SALES");
    return kBack;
  }
  runPettyCashScreen(state);
  return ended(DocketKind::kPettyCash);
}

CodeResult takeReturn(RegisterState& state) {
  state.returnDone = false;
  if (state.saleInProgress) {
    showMessage(state, "Can't mix RETURN Z SALES");
    return kBack;
  }
  runReturnScreen(state);
  return ended(DocketKind::kReturn);
}

// RECORD starts a new transaction afterwards. During a sale it is refused:
// the sale would end unpaid, its item records left in the journal without a
// total record, and finalize would count goods as sold that were never paid.
CodeResult recordToPriceList(RegisterState& state) {
  if (state.saleInProgress) {
    showMessage(state, "Can't mix RECORD and SALES");
    return kBack;
  }
  runRecordFunction(state);
  return {CodeOutcome::kNewTransaction};
}

}  // namespace

CodeResult dispatchCode(RegisterState& state, const std::string& code) {
  if (code == "LISTER") {
    runOutsideProgram(state, "LIST.COM", 25, "The program  LIST.COM  not found.");
    return kBack;
  }
  if (code == "EDITOR") {
    runOutsideProgram(state, "EDIT.EXE", 18, "The program  EDIT.EXE  or file not found.");
    return kBack;
  }
  if (code == "RECORD") return recordToPriceList(state);
  if (code == "PETTY ") return pettyCash(state);
  if (code == "NEW   ") return sellNewArticle(state);
  if (code == "RETURN") return takeReturn(state);
  if (code == "F     " || code == "FFFFFF") return settle(state);
  if (code == "DRAWER" && !state.saleInProgress) return drawerOnly(state);
  enterArticle(state, code);
  return kBack;
}

}  // namespace zemlo
