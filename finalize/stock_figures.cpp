#include "stock_figures.h"

#include <optional>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/chunked_reader.h"
#include "common/datafiles/data_file_read.h"
#include "common/base/checked_arithmetic.h"
#include "common/datafiles/data_writer.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/price_list_finalize.h"

namespace zemlo {

StockEntry rebuiltStockEntry(const PriceListEntry& entry, const PreviousStock& previous,
                             const JournalCodeSums& sums, bool stockKeeping) {
  StockEntry e;
  e.kind = entry.isExpense() ? '$' : ' ';
  e.code = entry.code;
  e.minMaxStock = entry.minMaxStock;
  e.soldThisPeriod = sums.quantity;
  e.stock = stockKeeping ? checkedDifference(previous.stock, sums.quantity) : 0;
  e.soldToDate = checkedSum(previous.soldToDate, sums.quantity);
  if (entry.isExpense()) {
    e.wholesalePrice = previous.amount + sums.expenses;  // the running expense total
    return e;
  }
  e.wholesalePrice = entry.wholesalePrice;
  e.periodValueWholesale = entry.wholesalePrice * sums.quantity;
  e.salePrice = entry.salePrice;
  e.periodValueSale = entry.salePrice * sums.quantity;
  return e;
}

namespace {

// The new lines, one per price list line, into w; lineWritten (when
// given) is called after each.
void writeRebuiltLines(DataLines& priceList, const StockFileIndex* previous, const JournalCodeIndex& sold,
                       bool stockKeeping, const EntryCounter& counter, DataWriter& w,
                       const std::function<void()>& lineWritten = {}) {
  int64_t done = 0;
  while (priceList.next()) {
    PriceListEntry entry = readFinalizePriceListLine(priceList);
    PreviousStock before = previous ? previous->previousFor(entry.code) : PreviousStock{};
    const JournalCodeSums sums = sold.sumsFor(entry.code);
    // Figures of the entry too large to hold name its price list line: they
    // come from the journal, the old stock file and the price list together.
    StockEntry line = countedAt(kPriceListFile, priceList.number(),
                                [&] { return rebuiltStockEntry(entry, before, sums, stockKeeping); });
    if (counter) counter(++done);
    writeFinalizeStockLine(w, line);
    w.endLine();
    if (lineWritten) lineWritten();
  }
}

}  // namespace

std::string formatRebuiltStockFile(std::string_view priceList, const std::string* stockCopy,
                                   std::string_view journal, bool stockKeeping, const EntryCounter& counter) {
  std::optional<StockFileIndex> previous;
  if (stockCopy) previous.emplace(*stockCopy);
  JournalCodeIndex sold(journal);
  DataLines lines(priceList, kPriceListFile);
  DataWriter w;
  w.reserve(priceList.size() / 62 * 80 + 80);
  writeRebuiltLines(lines, previous ? &*previous : nullptr, sold, stockKeeping, counter, w);
  return w.take();
}

// Each file is read block by block and SOLD.EVC written through one
// buffer, so a shop of a million entries needs the room of the index of
// its codes, not of its files.
void prepareStockCopy(const std::filesystem::path& dir) {
  ReadOnlyFile stock;
  if (!openDataFile(stock, dir / kStockFile)) return;
  DataLines lines(stock.fd(), kStockFile);
  AtomicFileWriter copy(dir / kStockWorkFile);
  writeStockCopy(lines, copy.out(), [&] { copy.flushIfFull(); });
  throwIfUnread(lines);
  // SOLD.EVC stays until the new one is renamed over it: a link in its
  // place keeps leading to the shop's file, which gets the new figures.
  copy.commit();
}

namespace {

// The index of RESULT.EVC in dir (none counts as empty), held in room.
const JournalCodeIndex& readJournalIndex(const std::filesystem::path& dir, std::optional<JournalCodeIndex>& room) {
  ReadOnlyFile journalFile;
  if (!openDataFile(journalFile, dir / kJournalFile)) return room.emplace();
  DataLines lines(journalFile.fd(), kJournalFile);
  room.emplace(lines);
  throwIfUnread(lines);
  return *room;
}

// The rebuild from the three files into the new SOLD.EVC.
void rebuildFromFiles(ReadOnlyFile& priceList, ReadOnlyFile& stockCopy, bool stockKeeping,
                      const std::filesystem::path& dir, const EntryCounter& counter,
                      const JournalCodeIndex* journalSums) {
  std::optional<StockFileIndex> previous;
  if (stockCopy.isOpen()) {
    DataLines lines(stockCopy.fd(), kStockWorkFile);
    previous.emplace(lines, stockCopy.size() / 70);
    throwIfUnread(lines);
  }
  std::optional<JournalCodeIndex> journalRead;
  const JournalCodeIndex& sold = journalSums ? *journalSums : readJournalIndex(dir, journalRead);
  DataLines lines(priceList.fd(), kPriceListFile);
  AtomicFileWriter out(dir / kStockFile);
  writeRebuiltLines(lines, previous ? &*previous : nullptr, sold, stockKeeping, counter, out.out(),
                    [&] { out.flushIfFull(); });
  throwIfUnread(lines);
  out.commit();
}

}  // namespace

void rebuildStockFile(bool stockKeeping, const std::filesystem::path& dir, const EntryCounter& counter,
                      const JournalCodeIndex* journalSums) {
  ReadOnlyFile priceList, stockCopy;
  if (!openDataFile(priceList, dir / kPriceListFile)) return;
  openDataFile(stockCopy, dir / kStockWorkFile);
  // SOLD.$$$ holds the lines of SOLD.EVC one for one and is gone once a
  // run that stopped is undone, so a number it cannot give is reported in
  // the shop's own file, at the same line.
  try {
    rebuildFromFiles(priceList, stockCopy, stockKeeping, dir, counter, journalSums);
  } catch (const RuntimeError& error) {
    if (error.file() != kStockWorkFile) throw;
    throw RuntimeError(error.code(), kStockFile, error.line(), error.reason());
  }
  if (stockCopy.isOpen()) {
    stockCopy.close();
    removeFile(dir / kStockWorkFile);
  }
}

}  // namespace zemlo
