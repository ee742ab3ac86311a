// ReadAheadFeed: the records of a data file, read and parsed on a thread of
// their own while the start-up build works on the records before them.
//
// The records come in the order parse gives them over a ChunkedReader of
// the whole file. An error met in parsing a record is thrown where the
// caller asks for that record, so an error the caller meets first, in a
// record of another file before it, is reported first, as in a read of the
// files in step. Records go over in batches, a few batches ahead at most.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "chunked_reader.h"
#include "data_file_read.h"
#include "handoff_queue.h"

namespace zemlo {

// Parses the reader's next records into records, up to count of them or
// the reader's end; returns the error met, if one was.
template <typename Record, typename Parse>
std::exception_ptr parseBatch(ChunkedReader& reader, Parse& parse, size_t count, std::vector<Record>& records) {
  records.reserve(count);
  try {
    while (records.size() < count && !reader.atEnd()) records.push_back(parse(reader));
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

template <typename Record>
class ReadAheadFeed {
 public:
  // Starts reading the open file fd, which must stay open while the feed
  // lives; parse(ChunkedReader&) gives the next record.
  template <typename Parse>
  ReadAheadFeed(int fd, std::string fileName, Parse parse)
      : fileName_(std::move(fileName)), batches_(kBatchesAhead), reader_([this, fd, parse] { read(fd, parse); }) {}
  ~ReadAheadFeed() {  // stops the thread
    batches_.stop();
    reader_.join();
  }
  ReadAheadFeed(const ReadAheadFeed&) = delete;
  ReadAheadFeed& operator=(const ReadAheadFeed&) = delete;

  // The next record; nothing past the file's end. Throws the error met in
  // reading it. The record stays valid until the next call.
  const Record* next() {
    while (used_ == batch_.records.size()) {
      if (batch_.error) std::rethrow_exception(batch_.error);
      if (!takeBatch()) return nullptr;
    }
    return &batch_.records[used_++];
  }
  // Throws the read error of a file that could not be read to its end.
  void requireReadToEnd() {
    while (takeBatch()) {
    }
    if (batch_.readError) throw readError(fileName_, batch_.readError);
  }

 private:
  static constexpr size_t kBatchRecords = 4096;
  static constexpr size_t kBatchesAhead = 4;

  struct Batch {
    std::vector<Record> records;
    std::exception_ptr error;  // met after the records
    bool last = false;         // the file ends after the records
    int readError = 0;         // the file could not be read to its end
  };

  template <typename Parse>
  void read(int fd, Parse& parse) {
    try {
      ChunkedReader reader(fd, fileName_);
      for (bool more = true; more;) {
        Batch batch;
        batch.error = parseBatch(reader, parse, kBatchRecords, batch.records);
        batch.last = !batch.error && reader.atEnd();
        if (batch.last && reader.failed()) batch.readError = reader.readError();
        more = !batch.error && !batch.last;
        if (!batches_.push(std::move(batch))) return;
      }
    } catch (...) {
      Batch failed;
      failed.error = std::current_exception();
      batches_.push(std::move(failed));
    }
  }

  bool takeBatch() {
    if (batch_.error || batch_.last) return false;
    std::optional<Batch> batch = batches_.pop();
    if (!batch) return false;
    batch_ = std::move(*batch);
    used_ = 0;
    return true;
  }

  std::string fileName_;
  HandoffQueue<Batch> batches_;
  Batch batch_;
  size_t used_ = 0;
  std::thread reader_;
};

}  // namespace zemlo
