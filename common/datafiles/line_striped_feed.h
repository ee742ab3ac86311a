// LineStripedFeed: the records of a data file whose every record is one
// line, read and parsed on two threads side by side while the start-up
// build works on the records before them.
//
// The file is cut after a line feed about every megabyte into stripes, and
// the threads take the stripes in turn, each reading its stripe as if the
// file were just those bytes. The records come over in file order, and an
// error in a record is thrown where the caller asks for that record, with
// the line of the whole file (the stripes before it are counted by then).
// An end-of-file mark ends the records where it stands, as in a read of
// the whole file: the stripes after it are dropped unread. Each thread is
// a few batches ahead at most.
//
// REQUIRES of parse: it reads one record from the start of a line through
// that line's feed (or to the bytes' end), and looks at no byte after it.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "chunked_reader.h"
#include "common/base/runtime_error.h"
#include "data_file_read.h"
#include "handoff_queue.h"
#include "read_ahead_feed.h"

namespace zemlo {

// Where the stripes of the open file of this size start, the first at 0:
// each just after the first line feed at or after a multiple of
// stripeBytes. A file without one there ends the stripes.
std::vector<uint64_t> lineStripeStarts(int fd, uint64_t size, uint64_t stripeBytes);

template <typename Record>
class LineStripedFeed {
 public:
  static constexpr size_t kLanes = 2;

  // Starts reading the open file fd of this size, which must stay open
  // while the feed lives; parse(ChunkedReader&) gives the next record.
  template <typename Parse>
  LineStripedFeed(int fd, uint64_t size, std::string fileName, Parse parse, uint64_t stripeBytes = uint64_t(1) << 20)
      : fileName_(std::move(fileName)), starts_(lineStripeStarts(fd, size, stripeBytes)), size_(size) {
    try {
      for (size_t lane = 0; lane < kLanes; ++lane) {
        lanes_[lane].reader = std::thread([this, fd, lane, parse] { read(fd, lane, parse); });
      }
    } catch (...) {
      stop();  // a thread that started must not outlive the object
      throw;
    }
  }
  ~LineStripedFeed() { stop(); }
  LineStripedFeed(const LineStripedFeed&) = delete;
  LineStripedFeed& operator=(const LineStripedFeed&) = delete;

  // The next record; nothing past the file's end. Throws the error met in
  // reading it. The record stays valid until the next call.
  const Record* next() {
    while (used_ == batch_.records.size()) {
      if (batch_.error) rethrowWithFileLine();
      if (batch_.stripeEnd && !endStripe()) return nullptr;
      if (!takeBatch()) return nullptr;
    }
    return &batch_.records[used_++];
  }
  // Throws the read error of a file that could not be read to its end.
  void requireReadToEnd() {
    while (next()) {
    }
    if (readError_) throw readError(fileName_, readError_);
  }

 private:
  static constexpr size_t kBatchRecords = 1024;
  static constexpr size_t kChunk = size_t(128) << 10;
  static constexpr size_t kBatchesAhead = 3;

  struct Batch {
    std::vector<Record> records;
    std::exception_ptr error;  // met after the records
    bool stripeEnd = false;    // the stripe ends after the records
    uint64_t consumed = 0;     // with stripeEnd: the bytes of the stripe read
    long lines = 0;            // with stripeEnd: the line feeds among them
    int readError = 0;         // with stripeEnd: the stripe could not be read to its end
  };
  struct Lane {
    HandoffQueue<Batch> batches{kBatchesAhead};
    std::thread reader;
  };

  uint64_t stripeEnd(size_t stripe) const { return stripe + 1 < starts_.size() ? starts_[stripe + 1] : size_; }

  template <typename Parse>
  void read(int fd, size_t lane, Parse& parse) {
    HandoffQueue<Batch>& batches = lanes_[lane].batches;
    try {
      for (size_t stripe = lane; stripe < starts_.size(); stripe += kLanes) {
        if (!readStripe(fd, stripe, parse, batches)) return;
      }
    } catch (...) {
      Batch failed;
      failed.error = std::current_exception();
      batches.push(std::move(failed));
    }
  }

  // Returns false when the lane is to stop: an error, a stripe cut short,
  // or the taker stopped.
  template <typename Parse>
  bool readStripe(int fd, size_t stripe, Parse& parse, HandoffQueue<Batch>& batches) {
    const uint64_t length = stripeEnd(stripe) - starts_[stripe];
    ChunkedReader reader(fd, starts_[stripe], stripeEnd(stripe), fileName_, kChunk);
    for (;;) {
      Batch batch;
      batch.error = parseBatch(reader, parse, kBatchRecords, batch.records);
      if (batch.error) {
        batches.push(std::move(batch));
        return false;
      }
      batch.stripeEnd = reader.atEnd();
      if (batch.stripeEnd) {
        batch.consumed = reader.consumed();
        batch.lines = reader.line() - 1;
        batch.readError = reader.failed() ? reader.readError() : 0;
      }
      const bool whole = batch.consumed == length && !batch.readError;
      const bool last = batch.stripeEnd;
      if (!batches.push(std::move(batch))) return false;
      if (last) return whole;
    }
  }

  // Moves on past the stripe just ended; false when the records end with it.
  bool endStripe() {
    const uint64_t length = stripeEnd(stripe_) - starts_[stripe_];
    readError_ = batch_.readError;
    linesBefore_ += batch_.lines;
    batch_.stripeEnd = false;
    ++stripe_;
    ended_ = batch_.consumed != length || readError_ || stripe_ == starts_.size();
    return !ended_;
  }

  bool takeBatch() {
    if (ended_ || batch_.error) return false;
    std::optional<Batch> batch = lanes_[stripe_ % kLanes].batches.pop();
    if (!batch) return false;
    batch_ = std::move(*batch);
    used_ = 0;
    return true;
  }

  [[noreturn]] void rethrowWithFileLine() const {
    try {
      std::rethrow_exception(batch_.error);
    } catch (const RuntimeError& e) {
      if (e.line() <= 0) throw;
      throw RuntimeError(e.code(), e.file(), e.line() + linesBefore_, e.reason());
    }
  }

  void stop() {
    for (Lane& lane : lanes_) lane.batches.stop();
    for (Lane& lane : lanes_) {
      if (lane.reader.joinable()) lane.reader.join();
    }
  }

  std::string fileName_;
  std::vector<uint64_t> starts_;
  uint64_t size_;
  Lane lanes_[kLanes];
  Batch batch_;
  size_t used_ = 0;
  size_t stripe_ = 0;     // the stripe batch_ comes from
  long linesBefore_ = 0;  // the line feeds of the stripes before it
  bool ended_ = false;
  int readError_ = 0;
};

}  // namespace zemlo
