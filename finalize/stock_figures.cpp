#include "stock_figures.h"

#include <optional>

#include "common/datafiles/atomic_file.h"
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

std::string formatRebuiltStockFile(std::string_view priceList, const std::string* stockCopy,
                                   std::string_view journal, bool stockKeeping, const EntryCounter& counter) {
  std::optional<StockFileIndex> previous;
  if (stockCopy) previous.emplace(*stockCopy);
  JournalCodeIndex sold(journal);
  DataLines lines(priceList, kPriceListFile);
  DataWriter w;
  w.reserve(priceList.size() / 62 * 80 + 80);
  int64_t done = 0;
  while (lines.next()) {
    PriceListEntry entry = readFinalizePriceListLine(lines);
    PreviousStock before = previous ? previous->previousFor(entry.code) : PreviousStock{};
    StockEntry line = rebuiltStockEntry(entry, before, sold.sumsFor(entry.code), stockKeeping);
    if (counter) counter(++done);
    writeFinalizeStockLine(w, line);
    w.endLine();
  }
  return w.take();
}

void prepareStockCopy(const std::filesystem::path& dir) {
  std::optional<std::string> stock = readWholeFile(dir / kStockFile);
  if (!stock) return;
  writeFileAtomically(dir / kStockWorkFile, formatStockCopy(*stock));
  removeFile(dir / kStockFile);
}

void rebuildStockFile(bool stockKeeping, const std::filesystem::path& dir, const EntryCounter& counter) {
  std::optional<std::string> priceList = readWholeFile(dir / kPriceListFile);
  if (!priceList) return;
  std::optional<std::string> stockCopy = readWholeFile(dir / kStockWorkFile);
  std::string journal = readWholeFile(dir / kJournalFile).value_or("");
  std::string bytes = formatRebuiltStockFile(*priceList, stockCopy ? &*stockCopy : nullptr, journal,
                                             stockKeeping, counter);
  writeFileAtomically(dir / kStockFile, bytes);
  if (stockCopy) removeFile(dir / kStockWorkFile);
}

}  // namespace zemlo
