#include "stock_figures.h"

#include <optional>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/data_file_read.h"
#include "common/datafiles/checked_arithmetic.h"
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

std::string formatRebuiltStockFile(std::string_view priceList, const std::string* stockCopy,
                                   std::string_view journal, bool stockKeeping, const EntryCounter& counter) {
  std::optional<StockFileIndex> previous;
  if (stockCopy) previous.emplace(*stockCopy);
  JournalCodeIndex sold(journal);
  DataLines lines(priceList, kPriceListFile);
  DataWriter w;
  int64_t done = 0;
  while (lines.next()) {
    PriceListEntry entry = readFinalizePriceListLine(lines);
    PreviousStock before = previous ? previous->previousFor(entry.code) : PreviousStock{};
    const JournalCodeSums sums = sold.sumsFor(entry.code);
    // Figures of the entry too large to hold name its price list line: they
    // come from the journal, the old stock file and the price list together.
    StockEntry line = countedAt(kPriceListFile, lines.number(),
                                [&] { return rebuiltStockEntry(entry, before, sums, stockKeeping); });
    if (counter) counter(++done);
    w.text(formatFinalizeStockLine(line)).endLine();
  }
  return w.take();
}

void prepareStockCopy(const std::filesystem::path& dir) {
  std::optional<std::string> stock = readDataFile(dir / kStockFile);
  if (!stock) return;
  // SOLD.EVC stays until the new one is renamed over it: a link in its
  // place keeps leading to the shop's file, which gets the new figures.
  writeFileAtomically(dir / kStockWorkFile, formatStockCopy(*stock));
}

namespace {

// SOLD.$$$ holds the lines of SOLD.EVC one for one and is gone once a run
// that stopped is undone, so a number it cannot give is reported in the
// shop's own file, at the same line.
std::string rebuiltBytes(std::string_view priceList, const std::string* stockCopy, std::string_view journal,
                         bool stockKeeping, const EntryCounter& counter) {
  try {
    return formatRebuiltStockFile(priceList, stockCopy, journal, stockKeeping, counter);
  } catch (const RuntimeError& error) {
    if (error.file() != kStockWorkFile) throw;
    throw RuntimeError(error.code(), kStockFile, error.line());
  }
}

}  // namespace

void rebuildStockFile(bool stockKeeping, const std::filesystem::path& dir, const EntryCounter& counter) {
  std::optional<std::string> priceList = readDataFile(dir / kPriceListFile);
  if (!priceList) return;
  std::optional<std::string> stockCopy = readDataFile(dir / kStockWorkFile);
  std::string journal = readDataFile(dir / kJournalFile).value_or("");
  std::string bytes =
      rebuiltBytes(*priceList, stockCopy ? &*stockCopy : nullptr, journal, stockKeeping, counter);
  writeFileAtomically(dir / kStockFile, bytes);
  if (stockCopy) removeFile(dir / kStockWorkFile);
}

}  // namespace zemlo
