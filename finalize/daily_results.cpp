#include "daily_results.h"

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/chunked_reader.h"
#include "common/datafiles/data_file_read.h"
#include "common/base/checked_arithmetic.h"
#include "common/datafiles/data_writer.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/journal_index_builder.h"
#include "common/datafiles/journal_reader.h"
#include "common/datafiles/line_append.h"
#include "screen_frame.h"

namespace zemlo {
namespace {

// The clock line changes once a minute; rewriting it at every character of
// a long journal would only cost time, so it is rewritten every so many
// steps and once at the end.
constexpr long kClockInterval = 4096;

void addSaleItem(FinalizeState& state, const JournalFigures& r) {
  DayTotals& t = state.totals;
  t.itemsSold = checkedSum(t.itemsSold, r.quantity);
  t.wholesaleValue += r.wholesalePrice * r.quantity;
  t.listValue += r.salePrice * r.quantity;
  t.discountedValue += r.unitPrice * r.quantity;
  for (SalespersonTally& tally : state.tallies) {
    if (tally.code != r.kindChar) continue;
    tally.items = checkedSum(tally.items, r.quantity);
    tally.amount += r.lineTotal;
  }
}

void addReturn(DayTotals& t, const JournalFigures& r) {
  t.itemsSold = checkedSum(t.itemsSold, r.quantity);
  t.wholesaleValue -= r.wholesalePrice * r.quantity;
  t.listValue -= r.salePrice * r.quantity;
  t.discountedValue -= r.unitPrice * r.quantity;
}

void addTotal(DayTotals& t, const JournalTotal& r) {
  t.cashTakings += r.cash;
  t.chequeTakings += r.cheque;
  t.creditTakings += r.credit;
  t.taxTotal += r.tax;
  t.totalTakings += r.total;
}

void addRecord(FinalizeState& state, const JournalFigures& r) {
  switch (r.kind) {
    case JournalRecord::Kind::kStart:
      state.dayTitle.assign(r.startText);
      state.dayBlock += formatDayStartRecord(r.startText, state.date) + "\r\n";
      break;
    case JournalRecord::Kind::kItem:
      if (r.kindChar == '@') addReturn(state.totals, r);
      else if (r.kindChar == '$') state.totals.expenseSum += r.lineTotal;
      else addSaleItem(state, r);
      break;
    case JournalRecord::Kind::kTotal:
      addTotal(state.totals, r.total);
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

void writeJournalClock(FinalizeState& state) {
  writeClockLine(state.console(), state.date, kColonSeparator, kBlue, kWhite);
}

void sumRecords(FinalizeState& state, ChunkedReader& reader, void (*calledBack)(FinalizeState&)) {
  resetSums(state);
  const std::string fileName = kJournalFile;  // named once, not at every record
  for (long step = 0;; ++step) {
    long line = 0;  // the record's first line
    const JournalFigures record = reader.next([&line](DataReader& r) {
      line = r.line();
      return readJournalFigures(r);
    });
    if (record.kind == JournalRecord::Kind::kEnd) break;
    // A damaged record too large to count with is named, never summed wrong.
    countedAt(fileName, line, [&] { addRecord(state, record); });
    if (calledBack && step % kClockInterval == 0) calledBack(state);
  }
  if (calledBack) calledBack(state);
}

}  // namespace

void sumJournal(FinalizeState& state, std::string_view journal, void (*calledBack)(FinalizeState&)) {
  ChunkedReader reader(journal, kJournalFile);
  sumRecords(state, reader, calledBack);
}

// The journal is read block by block: a journal of years takes the room
// of a block, not of the file. The stock figures' index of the journal is
// built from the same blocks, on a thread of its own while the day is summed.
void summariseDay(FinalizeState& state) {
  state.console().selectArea(1, 1, 80, 25, kBlue, kWhite);
  state.journalSums.reset();
  ReadOnlyFile journal;
  if (!openDataFile(journal, kJournalFile)) return sumJournal(state, {}, writeJournalClock);
  JournalIndexBuilder index;
  ChunkedReader reader(journal.fd(), kJournalFile, [&index](std::string_view bytes) { index.add(bytes); });
  sumRecords(state, reader, writeJournalClock);
  if (reader.failed()) throw readError(kJournalFile, reader.readError());
  state.journalSums.emplace(index.finish());
}

void appendDayRecords(FinalizeState& state) {
  DayTotals& t = state.totals;
  countedAt(kJournalFile, 0, [&] {
    t.pettyCash = -t.expenseSum;
    t.balance = t.totalTakings - t.pettyCash;
  });
  state.dayBlock += formatDaySalesRecord(t) + "\r\n" + formatDayCashRecord(t) + "\r\n";
  appendLinesOnNewLine(kDayByDayFile, state.dayBlock);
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
