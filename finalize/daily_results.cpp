#include "daily_results.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/chunked_reader.h"
#include "common/datafiles/data_file_read.h"
#include "common/base/checked_arithmetic.h"
#include "common/datafiles/data_writer.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/journal_index_builder.h"
#include "common/datafiles/journal_reader.h"
#include "common/datafiles/line_append.h"
#include "common/datafiles/price_list.h"
#include "day_sums.h"
#include "journal_pieces.h"
#include "screen_frame.h"

namespace zemlo {
namespace {

// The clock line changes once a minute; rewriting it at every character of
// a long journal would only cost time, so it is rewritten every so many
// steps and once at the end.
constexpr long kClockInterval = 4096;

// A journal of this size or more is summed in pieces on several threads;
// a smaller one is read from its start, as the threads would cost more
// than they save.
constexpr uint64_t kPiecedJournalBytes = uint64_t(1) << 20;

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
    countedAt(fileName, line, [&] { addRecord(state, state.date, record); });
    if (calledBack && step % kClockInterval == 0) calledBack(state);
  }
  if (calledBack) calledBack(state);
}

// The parts of the journal's index, by the size of the price list its
// codes come from (none read: one part).
size_t journalIndexParts() {
  std::error_code error;
  const uintmax_t priceListBytes = std::filesystem::file_size(kPriceListFile, error);
  return JournalIndexBuilder::partsFor(error ? 0 : priceListBytes);
}

// Sums the journal in pieces, one thread each, the stock figures' index
// built from the bytes the calling thread reads meanwhile. False when the
// pieces' sums cannot be shown to be the reading from the start's.
bool sumInPieces(FinalizeState& state, const ReadOnlyFile& journal) {
  resetSums(state);
  JournalIndexBuilder index(journalIndexParts());
  const unsigned pieces = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
  const uint64_t size = journal.size();
  if (!sumJournalInPieces(state, journal.fd(), size, evenJournalCuts(size, pieces), writeJournalClock,
                          [&index](std::string_view bytes) { index.add(bytes); }))
    return false;
  state.journalSums.emplace(index.finish());
  return true;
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
  if (journal.size() >= kPiecedJournalBytes && sumInPieces(state, journal)) return;
  JournalIndexBuilder index(journalIndexParts());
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
