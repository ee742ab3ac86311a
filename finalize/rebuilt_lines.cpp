#include "rebuilt_lines.h"

#include <optional>
#include <string>

#include "common/base/checked_arithmetic.h"
#include "common/datafiles/price_list_finalize.h"
#include "rebuilt_batch.h"
#include "stock_figures.h"

namespace zemlo {
namespace {

// The new lines, one per price list line, each given to writeLine.
template <typename WriteLine>
void rebuildLines(DataLines& priceList, const RebuildSources& from, const EntryCounter& counter,
                  WriteLine&& writeLine) {
  int64_t done = 0;
  StockFileIndex::Near near;  // where the next lookup of the old figures looks first
  while (priceList.next()) {
    PriceListEntry entry = readFinalizePriceListLine(priceList);
    PreviousStock before = from.previous ? from.previous->previousFor(entry.code, near) : PreviousStock{};
    const JournalCodeSums sums = from.sold.sumsFor(entry.code);
    // Figures of the entry too large to hold name its price list line: they
    // come from the journal, the old stock file and the price list together.
    StockEntry line = countedAt(kPriceListFile, priceList.number(),
                                [&] { return rebuiltStockEntry(entry, before, sums, from.stockKeeping); });
    if (counter) counter(++done);
    writeLine(line);
  }
}

void writeAsIs(DataWriter& w, const StockEntry& line) {
  writeFinalizeStockLine(w, line);
  w.endLine();
}

// Each rebuilt line as the period close reads and rewrites it, into out;
// an expense line's code and total are kept. A line the close cannot read
// goes as it is, and the first such error is kept: the run stops at the
// close step. Each line's bytes depend on that line alone.
class StockCloser {
 public:
  StockCloser(ClosedStock& close, DataWriter& out, DataWriter& scratch, long linesBefore)
      : close_(close), out_(out), written_(scratch), lines_(linesBefore) {}

  void add(const StockEntry& entry) {
    ++lines_;
    if (closesAsWritten(entry)) {
      if (entry.isExpense()) close_.expenses.push_back({entry.code, entry.wholesalePrice});
      writeFinalizeStockCloseLine(out_, entry);
    } else {
      closeAsRead(entry);
    }
    out_.endLine();
  }

 private:
  // The line written, then read and rewritten as the close does.
  void closeAsRead(const StockEntry& entry) {
    written_.clear();
    writeFinalizeStockLine(written_, entry);
    DataLines line(written_.bytes(), kStockFile, lines_ - 1);
    line.next();
    try {
      StockCloseLine closed = readStockCloseLine(line);
      if (closed.entry.isExpense()) close_.expenses.push_back({closed.entry.code, closed.entry.wholesalePrice});
      writeStockCloseLine(out_, closed);
    } catch (const RuntimeError& error) {
      if (!close_.unreadable) close_.unreadable = error;
      out_.text(line.text());
    }
  }

  ClosedStock& close_;
  DataWriter& out_;
  DataWriter& written_;
  long lines_;
};

}  // namespace

void writeRebuiltLines(DataLines& priceList, const RebuildSources& from, const EntryCounter& counter, DataWriter& w) {
  rebuildLines(priceList, from, counter, [&](const StockEntry& line) { writeAsIs(w, line); });
}

void rebuildBatch(RebuiltBatch& batch, const RebuildSources& from, bool closing) {
  if (batch.error) return;  // its reading failed
  DataLines priceList(std::string_view(batch.bytes), kPriceListFile, batch.linesBefore);
  std::optional<StockCloser> closer;
  if (closing) closer.emplace(batch.close, batch.out, batch.scratch, batch.linesBefore);
  try {
    rebuildLines(priceList, from, {}, [&](const StockEntry& line) {
      ++batch.entries;
      closer ? closer->add(line) : writeAsIs(batch.out, line);
    });
  } catch (...) {
    batch.error = std::current_exception();
  }
}

}  // namespace zemlo
