#include "rebuilt_lines.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "common/base/checked_arithmetic.h"
#include "common/datafiles/price_list_finalize.h"
#include "stock_figures.h"

namespace zemlo {
namespace {

using LineWriter = std::function<void(const StockEntry&)>;

// The new lines, one per price list line, each given to writeLine.
void rebuildLines(DataLines& priceList, const RebuildSources& from, const EntryCounter& counter,
                  const LineWriter& writeLine) {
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
  StockCloser(ClosedStock& close, DataWriter& out, long linesBefore)
      : close_(close), out_(out), lines_(linesBefore) {}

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
  DataWriter written_;
  long lines_;
};

// A run of consecutive price list lines and what rebuilding them gave.
struct Chunk {
  std::string_view lines;  // each with a line feed
  long linesBefore = 0;
  DataWriter out;
  int64_t entries = 0;  // entries done before the error, if any
  std::exception_ptr error;
  ClosedStock close;

  void reset(std::string_view chunkLines, long before) {
    lines = chunkLines;
    linesBefore = before;
    out.clear();
    // Room for the new lines made here, on the calling thread: a buffer a
    // worker thread grew would be held by that thread's own heap.
    out.reserve(chunkLines.size() * 2 + 256);
    entries = 0;
    error = nullptr;
    close = {};
  }
};

// Rebuilds the chunk's lines until the first error, which is kept.
void rebuildChunk(Chunk& chunk, const RebuildSources& from, bool closing) {
  DataLines priceList(chunk.lines, kPriceListFile, chunk.linesBefore);
  std::optional<StockCloser> closer;
  if (closing) closer.emplace(chunk.close, chunk.out, chunk.linesBefore);
  try {
    rebuildLines(priceList, from, {}, [&](const StockEntry& line) {
      ++chunk.entries;
      closer ? closer->add(line) : writeAsIs(chunk.out, line);
    });
  } catch (...) {
    chunk.error = std::current_exception();
  }
}

// Rebuilds the chunks, the first on this thread and the others on threads
// of their own (on this one too when no thread can be started).
void rebuildChunks(std::vector<Chunk>& chunks, size_t count, const RebuildSources& from, bool closing) {
  std::vector<std::thread> workers;
  std::vector<size_t> here = {0};
  for (size_t i = 1; i < count; ++i) {
    try {
      workers.emplace_back([&chunks, &from, closing, i] { rebuildChunk(chunks[i], from, closing); });
    } catch (const std::system_error&) {
      here.push_back(i);
    }
  }
  for (size_t i : here) rebuildChunk(chunks[i], from, closing);
  for (std::thread& worker : workers) worker.join();
}

constexpr size_t kBatchLines = 8192;  // price list lines read ahead
constexpr size_t kLinesPerChunkAtLeast = 256;  // fewer are not worth a thread
// Each further thread's allocations come from a heap of its own, which
// keeps what it took: on a million entries two threads peaked at 1.3 x
// the largest input file, four at 2 x, for 10 % less time.
constexpr size_t kMostThreads = 2;

// The price list lines of one batch, copied out of the walker, with the
// end of each line's bytes.
struct Batch {
  std::string bytes;
  std::vector<size_t> ends;

  bool read(DataLines& priceList) {
    bytes.clear();
    ends.clear();
    while (ends.size() < kBatchLines && priceList.next()) {
      bytes.append(priceList.text()).push_back('\n');
      ends.push_back(bytes.size());
    }
    return !ends.empty();
  }
  // Lines [first, last) of the batch.
  std::string_view lines(size_t first, size_t last) const {
    const size_t from = first == 0 ? 0 : ends[first - 1];
    return std::string_view(bytes).substr(from, ends[last - 1] - from);
  }
};

}  // namespace

void writeRebuiltLines(DataLines& priceList, const RebuildSources& from, const EntryCounter& counter, DataWriter& w) {
  rebuildLines(priceList, from, counter, [&](const StockEntry& line) { writeAsIs(w, line); });
}

void writeRebuiltFile(DataLines& priceList, const RebuildSources& from, ClosedStock* close,
                      const EntryCounter& counter, AtomicFileWriter& out) {
  const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
  std::vector<Chunk> chunks(threads);
  Batch batch;
  long linesBefore = 0;
  int64_t done = 0;
  while (batch.read(priceList)) {
    const size_t lines = batch.ends.size();
    const size_t count = std::clamp<size_t>(lines / kLinesPerChunkAtLeast, 1, threads);
    for (size_t i = 0; i < count; ++i) {
      const size_t first = lines * i / count, last = lines * (i + 1) / count;
      chunks[i].reset(batch.lines(first, last), linesBefore + static_cast<long>(first));
    }
    rebuildChunks(chunks, count, from, close != nullptr);
    // In line order: the entry count, the bytes, the close's totals and its
    // first error, then the first error of the rebuild, which ends it.
    for (size_t i = 0; i < count; ++i) {
      Chunk& chunk = chunks[i];
      if (counter)
        for (int64_t entry = 0; entry < chunk.entries; ++entry) counter(++done);
      out.out().text(chunk.out.bytes());
      out.flushIfFull();
      if (close) {
        close->expenses.insert(close->expenses.end(), chunk.close.expenses.begin(), chunk.close.expenses.end());
        if (!close->unreadable) close->unreadable = chunk.close.unreadable;
      }
      if (chunk.error) std::rethrow_exception(chunk.error);
    }
    linesBefore += static_cast<long>(lines);
  }
}

}  // namespace zemlo
