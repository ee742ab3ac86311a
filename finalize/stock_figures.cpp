#include "stock_figures.h"

#include <optional>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/chunked_reader.h"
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
  e.stock = stockKeeping ? previous.stock - sums.quantity : 0;
  e.soldToDate = previous.soldToDate + sums.quantity;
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

// A read of a data file that failed part way, after it had opened.
constexpr int kReadFailed = 100;

// The new lines, one per price list line, into w; lineWritten (when
// given) is called after each.
void writeRebuiltLines(DataLines& priceList, const StockFileIndex* previous, const JournalCodeIndex& sold,
                       bool stockKeeping, const EntryCounter& counter, DataWriter& w,
                       const std::function<void()>& lineWritten = {}) {
  int64_t done = 0;
  while (priceList.next()) {
    PriceListEntry entry = readFinalizePriceListLine(priceList);
    PreviousStock before = previous ? previous->previousFor(entry.code) : PreviousStock{};
    StockEntry line = rebuiltStockEntry(entry, before, sold.sumsFor(entry.code), stockKeeping);
    if (counter) counter(++done);
    writeFinalizeStockLine(w, line);
    w.endLine();
    if (lineWritten) lineWritten();
  }
}

void failIfUnread(const DataLines& lines) {
  if (lines.failed()) throw RuntimeError(kReadFailed, lines.fileName(), 0, "it could not be read to its end");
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
  ReadOnlyFile stock(dir / kStockFile);
  if (!stock.isOpen()) return;
  DataLines lines(stock.fd(), kStockFile);
  AtomicFileWriter copy(dir / kStockWorkFile);
  writeStockCopy(lines, copy.out(), [&] { copy.flushIfFull(); });
  failIfUnread(lines);
  copy.commit();
  stock.close();
  removeFile(dir / kStockFile);
}

void rebuildStockFile(bool stockKeeping, const std::filesystem::path& dir, const EntryCounter& counter) {
  ReadOnlyFile priceList(dir / kPriceListFile);
  if (!priceList.isOpen()) return;
  ReadOnlyFile stockCopy(dir / kStockWorkFile);
  std::optional<StockFileIndex> previous;
  if (stockCopy.isOpen()) {
    DataLines lines(stockCopy.fd(), kStockWorkFile);
    previous.emplace(lines, stockCopy.size() / 70);
    failIfUnread(lines);
  }
  ReadOnlyFile journalFile(dir / kJournalFile);
  std::optional<JournalCodeIndex> sold;
  if (journalFile.isOpen()) {
    DataLines lines(journalFile.fd(), kJournalFile);
    sold.emplace(lines);
    failIfUnread(lines);
  } else {
    sold.emplace(std::string_view());
  }
  DataLines lines(priceList.fd(), kPriceListFile);
  AtomicFileWriter out(dir / kStockFile);
  writeRebuiltLines(lines, previous ? &*previous : nullptr, *sold, stockKeeping, counter, out.out(),
                    [&] { out.flushIfFull(); });
  failIfUnread(lines);
  out.commit();
  if (stockCopy.isOpen()) {
    stockCopy.close();
    removeFile(dir / kStockWorkFile);
  }
}

}  // namespace zemlo
