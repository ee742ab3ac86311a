// Stock figures: finalize's rebuild of the stock file SOLD.EVC.
//
// At every run SOLD.EVC becomes SOLD.$$$ with the sold-this-period counts
// reset, and a new SOLD.EVC is written with one line per price list line,
// in price list order: the stock and the wholesale price or expense total
// of the last SOLD.$$$ line with the entry's code, the sold-to-date counts
// of all its lines added up, and the journal's quantities and expenses for
// the code. The previous stock file and the journal are each read once and
// indexed by code, so the work grows with the files' lengths, not with
// their product.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/datafiles/journal_scan.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/stock_file_finalize.h"

namespace zemlo {

// Called with the count of entries done, after each entry.
using EntryCounter = std::function<void(int64_t)>;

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

// Copies SOLD.EVC in dir to SOLD.$$$ with the sold-this-period counts at
// 0; SOLD.EVC is replaced by the rebuild. Does nothing when there is no
// SOLD.EVC. A file that is there but cannot be read throws its read error
// (data_file_read.h).
void prepareStockCopy(const std::filesystem::path& dir = ".");

// Writes the new SOLD.EVC in dir from PRICELST.EVC, SOLD.$$$ (when present)
// and RESULT.EVC (none counts as empty), then deletes SOLD.$$$. Without a
// price list nothing is changed. An unreadable number of SOLD.$$$ throws
// RuntimeError(106) naming SOLD.EVC, whose line it is; a file that cannot
// be read throws its read error. The journal's sums are taken from
// journalSums when given, instead of reading RESULT.EVC.
void rebuildStockFile(bool stockKeeping, const std::filesystem::path& dir = ".",
                      const EntryCounter& counter = {}, const JournalCodeIndex* journalSums = nullptr);

}  // namespace zemlo
