/*
 * Lays out the same day totals twice, as the text of the printed report and as the figures on the
 * results screen. Both go through money and count, so the numbers are equally wide in either
 * place. Nothing is summed here: the totals, tallies and day title must already be in the state,
 * with petty cash and balance finished, before a report or screen is made.
 */
#include "day_report.h"

#include <vector>

#include "common/datafiles/data_writer.h"
#include "common/base/runtime_error.h"
#include "file_check.h"
#include "screen_frame.h"
#include "common/console/text_placement.h"
#include "common/console/justified_text.h"

namespace zemlo {
namespace {

constexpr int kFigureWidth = 12;
constexpr int kFigureColumn = 24;
// The title stands on the free line under the frame, where the figures
// from line 3 on do not cover it.
constexpr int kTitleColumn = 7;
constexpr int kTitleLine = 2;

// toFixed pads to the same 12 columns as count, so amounts and item counts end in one column.
std::string money(Amount value) { return value.toFixed(2, kFigureWidth); }
std::string count(int64_t value) { return rightJustified(std::to_string(value), kFigureWidth); }

struct ReportPair {
  const char* leftLabel;
  std::string left;
  const char* rightLabel;
  std::string right;
};

// Each tally gets a line, also one without sales. The name takes 10 columns, the items 10 and the
// amount 18, which puts the figures under their headings.
void appendSalespersonBlock(DataWriter& w, const SalespersonTallies& tallies) {
  w.text("           Salesperson      Items sold        for $").endLine().endLine();
  for (const SalespersonTally& tally : tallies) {
    w.text("           ").text(tally.name, 10).integer(tally.items, 10).amount(tally.amount, 2, 18);
    w.endLine().endLine();
  }
}

struct ScreenFigure {
  int line;
  const char* label;
  std::string value;
};

// With a 20-column label and a 12-column number from column 24, a figure ends at column 55, so the
// tax note after the total takings begins at 56.
std::vector<ScreenFigure> screenFigures(const DayTotals& t) {
  return {
      {3, "Items sold          ", count(t.itemsSold)},
      {5, "Wholesale cost     $", money(t.wholesaleValue)},
      {7, "List price         $", money(t.listValue)},
      {9, "List price - Disc. $", money(t.discountedValue)},
      {11, "Cash takings       $", money(t.cashTakings)},
      {13, "Cheque takings     $", money(t.chequeTakings)},
      {15, "Credit takings     $", money(t.creditTakings)},
      {17, "Taxtotal           $", money(t.taxTotal)},
      {19, "Total takings      $", money(t.totalTakings) + " Tax incl."},
      {21, "Petty cash         $", money(t.pettyCash)},
      {23, "Balance            $", money(t.balance)},
  };
}

}  // namespace

std::string formatDayReport(const FinalizeState& state) {
  const DayTotals& t = state.totals;
  DataWriter w;
  w.endLine();
  w.text("   ").text(shortDateText(state.date)).text("   RESULTS FROM ").text(state.dayTitle).endLine();
  w.endLine().endLine();
  const ReportPair pairs[] = {
      {"    Items sold      ", count(t.itemsSold), "    List price      $", money(t.listValue)},
      {"    Wholesale cost $", money(t.wholesaleValue), "    Dis-List price  $", money(t.discountedValue)},
      {"    Cash takings   $", money(t.cashTakings), "    Cheque takings $", money(t.chequeTakings)},
      {"    Credit takings $", money(t.creditTakings), "    Taxtotal       $", money(t.taxTotal)},
      {"    Petty cash     $", money(t.pettyCash), "    Total takings  $", money(t.totalTakings)},
  };
  for (const ReportPair& pair : pairs)
    w.text(pair.leftLabel).text(pair.left).text(pair.rightLabel).text(pair.right).endLine().endLine();
  w.text("                Total cash     $").text(money(t.balance)).endLine();
  w.endLine().endLine().endLine();
  appendSalespersonBlock(w, state.tallies);
  return w.take();
}

void printDayReport(FinalizeState& state) {
  // The whole report goes out in one write, and a refusal becomes an exception; the state's
  // figures are only read.
  if (!state.platform.printer.write(formatDayReport(state)))
    throw RuntimeError(RuntimeError::kWriteFailed, kPrinterName, 0);
}

void showDayResults(FinalizeState& state) {
  Console& console = state.console();
  clearScreen(console, kBlue);
  drawScreenFrame(console, kBlue, kWhite);
  writeClockLine(console, state.date, kColonSeparator, kBlue, kWhite);
  writeAt(console, kTitleColumn, kTitleLine,
          "Daily RESULT of " + state.dayTitle + "  * * *     " + shortDateText(state.date), kBlue, kWhite);
  for (const ScreenFigure& figure : screenFigures(state.totals))
    writeAt(console, kFigureColumn, figure.line, figure.label + figure.value, kBlue, kWhite);
}

}  // namespace zemlo
