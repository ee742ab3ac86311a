// The lines of a new SOLD.EVC, one per price list line, from the previous
// stock figures and the journal's sums: written in the price list's order,
// or closed for the period as they are written. The file's lines are made
// a batch at a time on a few threads (the index and the sums are only
// read), and added to the file in their order from the calling thread, so
// the bytes, the entry count's calls and the first error are those of one
// thread working line by line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "closed_stock.h"
#include "common/datafiles/atomic_file.h"
#include "common/datafiles/data_lines.h"
#include "common/datafiles/data_writer.h"
#include "common/datafiles/journal_scan.h"
#include "common/datafiles/stock_file_finalize.h"

namespace zemlo {

// Called with the count of entries done, after each entry.
using EntryCounter = std::function<void(int64_t)>;

struct RebuildSources {
  const StockFileIndex* previous;  // nullptr when there is no old stock file
  const JournalCodeIndex& sold;
  bool stockKeeping;
};

// The new lines of the walker's price list lines into w, line by line.
void writeRebuiltLines(DataLines& priceList, const RebuildSources& from, const EntryCounter& counter, DataWriter& w);

// How writeRebuiltFile shares out the lines: batches of whole price list
// lines of about this many bytes (at least one line), rebuilt on up to
// this many threads (0: one a core, up to 4).
struct RebuildBatching {
  size_t bytes = size_t(128) << 10;
  size_t threads = 0;
};

// The new lines of the walker's price list lines into out, flushed as it
// fills; each closed for the period when close is given, which then gets
// the expense totals and the first error the close's reading met.
void writeRebuiltFile(DataLines& priceList, const RebuildSources& from, ClosedStock* close,
                      const EntryCounter& counter, AtomicFileWriter& out, const RebuildBatching& batching = {});

}  // namespace zemlo
