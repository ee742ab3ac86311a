/*
 * A reader thread parses counts into batches of up to 8192 and pushes them through a queue; next()
 * hands them out one at a time. An error travels in the batch behind the counts read before it, so
 * it is thrown only once those are used up.
 */
#include "stock_count_feed.h"

#include "chunked_reader.h"
#include "data_file_read.h"
#include "stock_file.h"

namespace zemlo {
namespace {
constexpr size_t kBatchCounts = 8192;
constexpr size_t kBatchesAhead = 4;
}  // namespace

StockCountFeed::StockCountFeed(int fd) : batches_(kBatchesAhead), reader_([this, fd] { read(fd); }) {}

StockCountFeed::~StockCountFeed() {
  // The stop must precede the join: read() leaves its loop when push returns false.
  batches_.stop();
  reader_.join();
}

void StockCountFeed::read(int fd) {
  try {
    ChunkedReader reader(fd, kStockFile);
    for (;;) {
      Batch batch;
      batch.counts.reserve(kBatchCounts);
      try {
        while (batch.counts.size() < kBatchCounts && !reader.atEnd()) batch.counts.push_back(reader.next(readStockCount));
      } catch (...) {
        batch.error = std::current_exception();
      }
      batch.last = !batch.error && reader.atEnd();
      if (batch.last && reader.failed()) batch.readError = reader.readError();
      const bool more = !batch.error && !batch.last;
      if (!batches_.push(std::move(batch)) || !more) return;
    }
  } catch (...) {
    Batch failed;
    failed.error = std::current_exception();
    batches_.push(std::move(failed));
  }
}

bool StockCountFeed::takeBatch() {
  if (batch_.error || batch_.last) return false;
  std::optional<Batch> batch = batches_.pop();
  if (!batch) return false;
  batch_ = std::move(*batch);
  used_ = 0;
  return true;
}

int64_t StockCountFeed::next() {
  // A loop, since a batch may hold no counts: an empty file gives one that is only marked last.
  while (used_ == batch_.counts.size()) {
    if (batch_.error) std::rethrow_exception(batch_.error);
    if (!takeBatch()) return 0;  // past the file's end
  }
  return batch_.counts[used_++];
}

void StockCountFeed::requireReadToEnd() {
  // Counts not yet asked for are dropped, as a read error comes only with the last batch.
  while (!batch_.last && !batch_.error && takeBatch()) {
  }
  if (batch_.readError) throw readError(kStockFile, batch_.readError);
}

}  // namespace zemlo
