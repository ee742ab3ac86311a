// Stock figures: finalize's rebuild of the stock file SOLD.EVC.
//
// At every run a new SOLD.EVC is written with one line per price list
// line, in price list order: the stock and the wholesale price or expense
// total of the last old stock line with the entry's code, the sold-to-date
// counts of all its lines added up, and the journal's quantities and
// expenses for the code. The old lines are read as their copy SOLD.$$$
// with the sold-this-period counts reset reads, without that copy being
// written. The previous stock file and the journal are each read once and
// indexed by code, so the work grows with the files' lengths, not with
// their product.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/datafiles/journal_scan.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/stock_file_finalize.h"
#include "closed_stock.h"
#include "rebuilt_lines.h"

namespace zemlo {

// The new line of one price list entry. With stock keeping off the stock
// is 0; the sold counts are kept either way.
StockEntry rebuiltStockEntry(const PriceListEntry& entry, const PreviousStock& previous,
                             const JournalCodeSums& sums, bool stockKeeping);

// The bytes of the new SOLD.EVC from those of PRICELST.EVC, SOLD.$$$
// (nullptr when there is none) and RESULT.EVC. Throws RuntimeError(106)
// for the first unreadable number a reading entry by entry would meet, and
// naming the entry's PRICELST.EVC line when its new figures cannot be held.
std::string formatRebuiltStockFile(std::string_view priceList, const std::string* stockCopy,
                                   std::string_view journal, bool stockKeeping,
                                   const EntryCounter& counter = {});

// The figures SOLD.EVC in dir carries into a rebuild, read a block at a
// time with no copy written: each line is read as its SOLD.$$$ copy line
// (writeStockCopy: the sold-this-period count at 0) reads. Without
// SOLD.EVC, a SOLD.$$$ found in its place is read as it is; with neither,
// nothing. Throws RuntimeError(106) naming SOLD.EVC and the line of the
// first count the copy cannot read, before anything is indexed further, and
// a file's read error. Errors of the index name SOLD.EVC.
std::optional<StockFileIndex> readPreviousStock(const std::filesystem::path& dir = ".");

// Writes the new SOLD.EVC in dir from PRICELST.EVC, the previous figures
// and the journal's sums (journalSums, or RESULT.EVC read here when none;
// no journal counts as empty), then deletes a SOLD.$$$. Without a price
// list nothing is changed. With close given, SOLD.EVC is written already
// closed for the period (each line as updateBalanceSheet's reading and
// rewriting of it gives) and close gets the expense totals and the first
// error that reading met, left for the close step to raise. A file that
// cannot be read throws its read error.
void rebuildStockFile(const std::optional<StockFileIndex>& previous, bool stockKeeping, ClosedStock* close,
                      const std::filesystem::path& dir, const EntryCounter& counter = {},
                      const JournalCodeIndex* journalSums = nullptr);

// As above, with the previous figures read from dir first and no close.
void rebuildStockFile(bool stockKeeping, const std::filesystem::path& dir = ".", const EntryCounter& counter = {},
                      const JournalCodeIndex* journalSums = nullptr);

}  // namespace zemlo
