#include "stock_figures.h"

#include <optional>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/chunked_reader.h"
#include "common/datafiles/data_file_read.h"
#include "common/base/checked_arithmetic.h"
#include "common/datafiles/data_writer.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/price_list_finalize.h"
#include "previous_stock.h"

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

std::string formatRebuiltStockFile(std::string_view priceList, const std::string* stockCopy,
                                   std::string_view journal, bool stockKeeping, const EntryCounter& counter) {
  std::optional<StockFileIndex> previous;
  if (stockCopy) previous.emplace(*stockCopy);
  JournalCodeIndex sold(journal);
  DataLines lines(priceList, kPriceListFile);
  DataWriter w;
  w.reserve(priceList.size() / 62 * 80 + 80);
  writeRebuiltLines(lines, {previous ? &*previous : nullptr, sold, stockKeeping}, counter, w);
  return w.take();
}

namespace {

// A SOLD.$$$ read as it is, named as SOLD.EVC, whose lines it holds one
// for one.
StockFileIndex indexStockCopy(ReadOnlyFile& stockCopy) {
  DataLines lines(stockCopy.fd(), kStockFile);
  StockFileIndex index(lines, stockCopy.size() / 70);
  throwIfUnread(lines);
  return index;
}

// The journal's sums by code from RESULT.EVC in dir; none when there is no
// journal.
JournalCodeIndex readJournalSums(const std::filesystem::path& dir) {
  ReadOnlyFile journalFile;
  if (!openDataFile(journalFile, dir / kJournalFile)) return JournalCodeIndex(std::string_view());
  DataLines lines(journalFile.fd(), kJournalFile);
  JournalCodeIndex sold(lines);
  throwIfUnread(lines);
  return sold;
}

// The rebuild from the price list, the previous figures and the journal's
// sums into the new SOLD.EVC, closed for the period when close is given.
void rebuildInto(ReadOnlyFile& priceList, const RebuildSources& from, ClosedStock* close,
                 const std::filesystem::path& dir, const EntryCounter& counter) {
  DataLines lines(priceList.fd(), kPriceListFile);
  AtomicFileWriter out(dir / kStockFile);
  out.overlapped([&] {
    writeRebuiltFile(lines, from, close, counter, out);
    throwIfUnread(lines);
  });
  out.commit();
}

}  // namespace

// Each file is read block by block and SOLD.EVC written through one
// buffer, so a shop of a million entries needs the room of the index of
// its codes, not of its files.
std::optional<StockFileIndex> readPreviousStock(const std::filesystem::path& dir) {
  ReadOnlyFile stock;
  if (openDataFile(stock, dir / kStockFile)) return indexAsStockCopy(stock);
  if (openDataFile(stock, dir / kStockWorkFile)) return indexStockCopy(stock);
  return std::nullopt;
}

void rebuildStockFile(const std::optional<StockFileIndex>& previous, bool stockKeeping, ClosedStock* close,
                      const std::filesystem::path& dir, const EntryCounter& counter,
                      const JournalCodeIndex* journalSums) {
  ReadOnlyFile priceList;
  if (!openDataFile(priceList, dir / kPriceListFile)) return;
  std::optional<JournalCodeIndex> read;
  if (!journalSums) journalSums = &read.emplace(readJournalSums(dir));
  rebuildInto(priceList, {previous ? &*previous : nullptr, *journalSums, stockKeeping}, close, dir, counter);
  // A SOLD.$$$ in the folder has served (or SOLD.EVC stood for it): it goes.
  if (std::filesystem::exists(dir / kStockWorkFile)) removeFile(dir / kStockWorkFile);
}

void rebuildStockFile(bool stockKeeping, const std::filesystem::path& dir, const EntryCounter& counter,
                      const JournalCodeIndex* journalSums) {
  if (!std::filesystem::exists(dir / kPriceListFile)) return;
  rebuildStockFile(readPreviousStock(dir), stockKeeping, nullptr, dir, counter, journalSums);
}

}  // namespace zemlo
