#include "daily_results.h"

#include <fstream>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/data_writer.h"
#include "common/datafiles/file_figures.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/journal_reader.h"
#include "screen_text.h"

namespace zemlo {
namespace {

// The clock line changes once a minute; rewriting it at every character of
// a long journal would only cost time, so it is rewritten every so many
// steps and once at the end.
constexpr long kClockInterval = 4096;

// A record's figures are added with a check: a sum past the 64-bit range
// is runtime error 106 at the record's line.
void addSaleItem(FinalizeState& state, const JournalRecord& r, const FigureSource& at) {
  DayTotals& t = state.totals;
  addFigure(t.itemsSold, r.quantity, at);
  addFigure(t.wholesaleValue, timesCount(r.wholesalePrice, r.quantity, at), at);
  addFigure(t.listValue, timesCount(r.salePrice, r.quantity, at), at);
  addFigure(t.discountedValue, timesCount(r.unitPrice, r.quantity, at), at);
  for (SalespersonTally& tally : state.tallies) {
    if (tally.code != r.kindChar) continue;
    addFigure(tally.items, r.quantity, at);
    addFigure(tally.amount, r.lineTotal, at);
  }
}

void addReturn(DayTotals& t, const JournalRecord& r, const FigureSource& at) {
  addFigure(t.itemsSold, r.quantity, at);
  subtractFigure(t.wholesaleValue, timesCount(r.wholesalePrice, r.quantity, at), at);
  subtractFigure(t.listValue, timesCount(r.salePrice, r.quantity, at), at);
  subtractFigure(t.discountedValue, timesCount(r.unitPrice, r.quantity, at), at);
}

void addTotal(DayTotals& t, const JournalTotal& r, const FigureSource& at) {
  addFigure(t.cashTakings, r.cash, at);
  addFigure(t.chequeTakings, r.cheque, at);
  addFigure(t.creditTakings, r.credit, at);
  addFigure(t.taxTotal, r.tax, at);
  addFigure(t.totalTakings, r.total, at);
}

void addRecord(FinalizeState& state, const JournalRecord& r, const FigureSource& at) {
  switch (r.kind) {
    case JournalRecord::Kind::kStart:
      state.dayTitle = r.startText;
      state.dayBlock += formatDayStartRecord(r.startText, state.date) + "\r\n";
      break;
    case JournalRecord::Kind::kItem:
      if (r.kindChar == '@') addReturn(state.totals, r, at);
      else if (r.kindChar == '$') addFigure(state.totals.expenseSum, r.lineTotal, at);
      else addSaleItem(state, r, at);
      break;
    case JournalRecord::Kind::kTotal:
      addTotal(state.totals, r.total, at);
      break;
    case JournalRecord::Kind::kSkipped:
    case JournalRecord::Kind::kEnd:
      break;
  }
}

void resetSums(FinalizeState& state) {
  state.totals = DayTotals{};
  state.dayTitle.clear();
  state.dayBlock.clear();
  for (size_t k = 0; k < state.tallies.size(); ++k)
    state.tallies[k] = SalespersonTally{state.settings.salespersonCode[k], state.settings.salespersonName[k], 0, {}};
}

// True iff the file's last line has no line end (a write that was cut
// short); the next block must not be glued to it.
bool endsMidLine(const char* name) {
  std::ifstream file(name, std::ios::binary | std::ios::ate);
  if (!file || file.tellg() <= 0) return false;
  file.seekg(-1, std::ios::end);
  return file.get() != '\n';
}

void writeJournalClock(FinalizeState& state) {
  writeClockLine(state.console(), state.date, kColonSeparator, kBlue, kWhite);
}

}  // namespace

void sumJournal(FinalizeState& state, std::string_view journal, void (*calledBack)(FinalizeState&)) {
  resetSums(state);
  DataReader reader(journal, kJournalFile);
  for (long step = 0;; ++step) {
    const long line = reader.line();
    const JournalRecord record = readJournalRecord(reader);
    if (record.kind == JournalRecord::Kind::kEnd) break;
    addRecord(state, record, FigureSource{kJournalFile, line});
    if (calledBack && step % kClockInterval == 0) calledBack(state);
  }
  if (calledBack) calledBack(state);
}

void summariseDay(FinalizeState& state) {
  const std::string journal = readWholeFile(kJournalFile).value_or(std::string());
  state.console().selectArea(1, 1, 80, 25, kBlue, kWhite);
  sumJournal(state, journal, writeJournalClock);
}

void appendDayRecords(FinalizeState& state) {
  DayTotals& t = state.totals;
  t.pettyCash = -t.expenseSum;
  t.balance = t.totalTakings;
  // Takings and expenses at the two ends of the range leave no balance.
  subtractFigure(t.balance, t.pettyCash, FigureSource{kJournalFile, 0});
  state.dayBlock += formatDaySalesRecord(t) + "\r\n" + formatDayCashRecord(t) + "\r\n";
  appendToFile(kDayByDayFile, (endsMidLine(kDayByDayFile) ? "\r\n" : "") + state.dayBlock);
}

std::string formatDayStartRecord(std::string_view startText, const FinalizeDate& date) {
  return "* " + std::string(startText) + "    ***   " + shortDateText(date);
}

std::string formatDaySalesRecord(const DayTotals& t) {
  DataWriter w;
  w.character('#').integer(t.itemsSold, 5).character(' ').amount(t.wholesaleValue, 2, 10).character(' ');
  w.amount(t.listValue, 2, 11).character(' ').amount(t.discountedValue, 2, 11).character(' ');
  w.amount(t.cashTakings, 2, 12).character(' ').amount(t.chequeTakings, 2, 11).character(' ');
  w.amount(t.creditTakings, 2, 12);
  return w.take();
}

std::string formatDayCashRecord(const DayTotals& t) {
  DataWriter w;
  w.character('&').amount(t.taxTotal, 2, 40).character(' ').amount(t.totalTakings, 2, 12).character(' ');
  w.amount(t.pettyCash, 2, 11).character(' ').amount(t.balance, 2, 12).text("  ");
  return w.take();
}

}  // namespace zemlo
