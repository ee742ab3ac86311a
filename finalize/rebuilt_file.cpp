// The new SOLD.EVC made a batch of price list lines at a time: a few
// threads take turns reading the next batch and rebuild each one they read
// (the old figures' index and the journal's sums are only read), and the
// calling thread takes the batches in their order for the entry count, the
// bytes, the close's totals and the first error. Reading, rebuilding and
// writing overlap, and the results are those of one thread working line
// by line.
#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#include "in_order_workers.h"
#include "rebuilt_batch.h"
#include "rebuilt_lines.h"

namespace zemlo {
namespace {

// The threads that rebuild, when not told: each takes a whole batch, and
// more than four wait on the calling thread.
constexpr size_t kMostThreads = 4;

size_t rebuildThreads(const RebuildBatching& batching) {
  if (batching.threads > 0) return batching.threads;
  return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
}

// The batch's results after those of the batches before it: the entry
// count, the bytes, the close's totals and its first error, then the
// batch's own error, which ends the rebuild.
void takeBatch(RebuiltBatch& batch, ClosedStock* close, const EntryCounter& counter, int64_t& done,
               AtomicFileWriter& out) {
  if (counter)
    for (int64_t entry = 0; entry < batch.entries; ++entry) counter(++done);
  out.add(batch.out);
  if (close) {
    close->expenses.insert(close->expenses.end(), batch.close.expenses.begin(), batch.close.expenses.end());
    if (!close->unreadable) close->unreadable = batch.close.unreadable;
  }
  if (batch.error) std::rethrow_exception(batch.error);
}

}  // namespace

void writeRebuiltFile(DataLines& priceList, const RebuildSources& from, ClosedStock* close,
                      const EntryCounter& counter, AtomicFileWriter& out, const RebuildBatching& batching) {
  const size_t threads = rebuildThreads(batching);
  const size_t batchBytes = std::max<size_t>(batching.bytes, 1);
  // A batch for each thread to rebuild and one more, read ahead or being
  // taken: more would take room (each holds its lines twice over) and
  // gain little.
  std::vector<RebuiltBatch> batches(threads + 1);
  for (RebuiltBatch& batch : batches) batch.makeRoom(batchBytes);
  bool failed = false;  // a read has failed: nothing more is read
  InOrderWorkers workers(
      threads, batches.size(),
      [&](size_t slot) { return !failed && batches[slot].read(priceList, batchBytes, failed); },
      [&](size_t slot) { rebuildBatch(batches[slot], from, close != nullptr); });
  int64_t done = 0;
  while (const std::optional<size_t> slot = workers.next()) {
    takeBatch(batches[*slot], close, counter, done, out);
    batches[*slot].makeRoom(batchBytes);
  }
}

}  // namespace zemlo
