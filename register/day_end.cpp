/*
 * Runs the end of the day as three screens in a fixed order: the takings, the finish box with a
 * running clock, and the finalize question that may start the follow-up programs. The takings in
 * RegisterState are adjusted in place while they are shown, so showing them a second time would
 * adjust them twice. The finish box only looks for a waiting key and does not read it; that same
 * key then reaches the finalize question as its first answer.
 */
#include "day_end.h"

#include <cstdlib>

#include <string>
#include <vector>

#include "common/console/ascii_text.h"
#include "common/console/console_routines.h"
#include "common/console/justified_text.h"
#include "common/console/text_placement.h"
#include "common/devices/child_programs.h"
#include "printer_output.h"
#include "sale_screen.h"
#include "side_screen_parts.h"

namespace zemlo {

namespace {

constexpr int kAnswerPauseMs = 900;

// Both labels are 14 characters long; with 2 for the currency sign and 11 for the amount a line
// takes 27 columns, which keeps the amounts aligned. The amount is a copy, so later changes to the
// takings do not reach a row already built.
struct TakingsRow {
  const char* screenLabel;
  const char* printLabel;
  Amount amount;
  bool shown;
};

// The rows from TOTAL to PETTYCASH, with tax and rounding only when on.
std::vector<TakingsRow> takingsRows(const RegisterState& state) {
  const DayTakings& t = state.takings;
  return {
      {"TOTAL         ", "    TOTAL     ", t.total, true},
      {"TAX (incl.)   ", "   TAX (incl) ", t.tax, state.derived.taxOn},
      {"ROUNDING      ", "   ROUNDING   ", t.rounding, state.derived.roundingOn},
      {"CASH          ", "   CASH       ", t.cash, true},
      {"CHEQUE        ", "   CHEQUE     ", t.cheque, true},
      {"CREDIT        ", "   CREDIT     ", t.credit, true},
      {"PETTYCASH     ", "   PETTYCASH  ", t.pettyCash, true},
  };
}

void wholeScreenWithFrame(Console& console) {
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  console.clearArea();
  drawDoubleFrame(console, 2, 1, 79, 25, kBlue, kWhite);
}

void drawFinishBox(Console& console) {
  console.selectArea(21, 10, 59, 12, kRed, kWhite);
  console.clearArea();
  drawTitleBox(console, {22, 10, 58, 12, kRed, kWhite, "   *  *  *  F I N I S H  *  *  *   ", 60, 10, 23});
}

char askFinalize(Console& console) {
  console.selectArea(1, 1, 80, 25, kBlue, kLightGreen);
  writeAt(console, 24, 10, "Do you want to FINALIZE and run");
  writeAt(console, 33, 12, "ZEMLO36F. Y/N");
  console.selectArea(39, 14, 40, 14, kFieldBackground, kBlack);
  console.writeText(" ");
  // Returns to the blank just written, so the answer appears inside the field.
  console.moveCursor(1, 1);
  int key = 0;
  do {
    key = console.readKey();
    key = toUpperAscii(key);
  } while (key != 'Y' && key != 'N');
  console.writeChar(static_cast<uint8_t>(key));
  // Leaves the answer visible for a moment before the caller clears the screen.
  console.pause(kAnswerPauseMs);
  return static_cast<char>(key);
}

}  // namespace

std::string takingsLine(const std::string& label, const std::string& currencySign, Amount amount) {
  return label + rightJustified(currencySign, 2) + amount.toFixed(2, 11);
}

void showDayTakings(RegisterState& state) {
  Console& console = state.console();
  wholeScreenWithFrame(console);
  console.showCursor(false);
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  writeAt(console, 4, 4, "      TODAYS TAKINGS ARE");
  // Must come before takingsRows copies the total. A total of 24.65 with a rounding of -0.06
  // becomes 24.71, the sum before rounding.
  state.takings.total -= state.takings.rounding;
  const std::string& sign = state.settings.currencySign;
  const bool print = state.printerIsReady;
  // The explicit length keeps the zero byte and the line end after it; built from the bare
  // literal, the string would stop at the zero.
  std::string printout = print ? std::string("\x1bw\0\r\n", 5) : std::string();
  int line = 7;
  for (const TakingsRow& row : takingsRows(state)) {
    if (!row.shown) continue;
    writeAt(console, 25, line, takingsLine(row.screenLabel, sign, row.amount));
    if (print) printout += takingsLine(row.printLabel, sign, row.amount) + "\r\n";
    line += 2;
  }
  if (print) printText(state, printout);
  // Done after the rows are out, so CASH shows the amount without petty cash. Cash of 100.00 and
  // petty cash of -5.00 give 95.00 in the till.
  state.takings.cash += state.takings.pettyCash;
  writeAt(console, 25, line, takingsLine("CASH IN TILL  ", sign, state.takings.cash));
  if (print) {
    std::string tail = takingsLine(" CASH IN TILL ", sign, state.takings.cash) + "\r\n";
    for (int i = 0; i < state.settings.pushOutLines; ++i) tail += "\r\n";
    printText(state, tail);
  }
  pressAnyKey(console);
}

void showFinishBoxWithClock(RegisterState& state) {
  Console& console = state.console();
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  drawDoubleFrame(console, 2, 1, 79, 25, kBlue, kWhite);
  drawHeaderClock(console);
  drawFinishBox(console);
  // The wait between rounds ends at a key or a new minute, so the clock is redrawn without
  // constant polling.
  while (!console.keyWaiting()) {
    console.selectArea(1, 1, 80, 25, kBlue, kWhite);
    readTimeText(console);
    drawHeaderClock(console);
    writeAt(console, 33, 25, " Press any key ");
    waitForKeyUntilNextMinute(console);
  }
  console.showCursor(true);
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  console.clearArea();
}

int closeDay(RegisterState& state) {
  Console& console = state.console();
  // Happens before the question, so the working list goes whichever answer is given.
  removeWorkingPriceList();
  wholeScreenWithFrame(console);
  drawHeaderClock(console);
  const char answer = askFinalize(console);
  console.setBreakChecking(true);
  if (answer == 'Y') {
    console.selectArea(1, 1, 80, 25, kBlue, kWhite);
    runChildProgram(console, state.platform.children, "ZEMSTART.EXE", "END");
    // Finalize has to run before the ledger load below, which takes in the day it closed.
    runChildProgram(console, state.platform.children, "ZEMLO36F.EXE", "");
    // With a database named, the closed day goes into the books at once;
    // zemlo-ledger prints its outcome in one line, and a database out of
    // reach leaves the archives for its next load.
    if (const char* database = std::getenv("ZEMLO_DATABASE"); database && *database)
      runChildProgram(console, state.platform.children, "zemlo-ledger", "load");
  }
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  console.clearArea();
  return 0;
}

int runDayEnd(RegisterState& state) {
  showDayTakings(state);
  showFinishBoxWithClock(state);
  return closeDay(state);
}

}  // namespace zemlo
