// ChunkedReader: record-at-a-time reading of a data file too large to hold
// whole, with the same results as a DataReader over all of its bytes.
//
// The file is read in chunks. A record is parsed by a function on a
// DataReader over the bytes held; when the parse ran into the end of those
// bytes while the file has more (a number may go on, a line may not have
// ended yet), the next chunk is read and the record parsed again from its
// start. Line numbers in errors are those of the whole file. A reader over
// bytes in memory works the same way, without reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "data_reader.h"
#include "common/base/runtime_error.h"

namespace zemlo {

// A file opened for reading, closed when the object goes.
class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  explicit ReadOnlyFile(const std::filesystem::path& path) { open(path); }
  ~ReadOnlyFile() { close(); }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Returns true iff the file opened; an open file is closed first.
  bool open(const std::filesystem::path& path);
  // The system error number of the last open that failed, 0 after one
  // that worked.
  int openError() const { return openError_; }
  void close();
  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // The file's size in bytes, 0 when unknown.
  uint64_t size() const;

 private:
  int fd_ = -1;
  int openError_ = 0;
};

class ChunkedReader {
 public:
  // Over bytes at hand; they must outlive the reader.
  ChunkedReader(std::string_view bytes, std::string fileName);
  // Over an open file from its current position; fd must stay open while
  // the reader is used. A read that fails ends the bytes and sets failed().
  ChunkedReader(int fd, std::string fileName, size_t chunkSize = size_t(256) << 10);
  // As above, with seen(bytes) called on the bytes of each chunk as it is
  // read, in file order, so another reading can go along with this one.
  using BytesSeen = std::function<void(std::string_view)>;
  ChunkedReader(int fd, std::string fileName, BytesSeen seen, size_t chunkSize = size_t(256) << 10);
  // Over an open file from a byte offset, read with pread: readers on
  // several threads may share one descriptor, each at its own offset.
  ChunkedReader(int fd, uint64_t offset, std::string fileName, size_t chunkSize = size_t(256) << 10);
  // As above, with the bytes ending at the offset end as if the file
  // ended there.
  ChunkedReader(int fd, uint64_t offset, uint64_t end, std::string fileName, size_t chunkSize = size_t(256) << 10);
  ChunkedReader(const ChunkedReader&) = delete;
  ChunkedReader& operator=(const ChunkedReader&) = delete;

  // True iff no byte is left before the file's end or an end-of-file mark.
  bool atEnd();
  // True iff reading the file failed part way; readError() is then the
  // system error number.
  bool failed() const { return failed_; }
  int readError() const { return readError_; }
  // The bytes passed since the reader's start: where the next record starts.
  uint64_t consumed() const { return dropped_ + reader_.position(); }
  // The line of the next record, counted from 1 at the reader's start.
  long line() const { return reader_.line(); }

  // parse(DataReader&) on the next record. A view it returns into the bytes
  // stays valid until the next call.
  template <typename Parse>
  auto next(Parse&& parse) {
    for (;;) {
      const size_t start = reader_.position();
      const long line = reader_.line();
      try {
        auto result = parse(reader_);
        if (!reader_.atEnd() || exhausted_) return result;
      } catch (const RuntimeError&) {
        if (!reader_.atEnd() || exhausted_) throw;
      }
      readMore(start, line);
    }
  }

 private:
  // Drops the bytes before start, reads the next chunk after the rest and
  // puts the reader back at start.
  void readMore(size_t start, long line);

  int fd_ = -1;
  size_t chunkSize_ = 0;
  BytesSeen seen_;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
  size_t used_ = 0;
  std::string fileName_;
  DataReader reader_;
  int64_t readOffset_ = -1;  // where pread goes on; -1 reads on from the descriptor's position
  uint64_t readEnd_ = UINT64_MAX;  // where pread stops
  uint64_t dropped_ = 0;      // the bytes dropped from the buffer's front so far
  bool exhausted_ = true;  // nothing more to read: the file's end or a mark was met
  bool failed_ = false;
  int readError_ = 0;
};

}  // namespace zemlo
