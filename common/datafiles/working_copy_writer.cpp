/*
 * Passes a fixed set of pieces round a ring: the build fills one, the writer thread writes it, the
 * indexer thread indexes and empties it, and the build gets it back. A build that runs ahead waits
 * for an empty piece, which bounds the memory used. Bytes reach the index only after they were
 * written. An error is kept by the thread that met it and thrown on the build's thread.
 */
#include "working_copy_writer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "working_copy_file.h"
#include "working_price_list_cache.h"

namespace zemlo {
namespace {
// Pieces in all: one being filled by the build, the others being written,
// indexed or waiting for either.
constexpr size_t kPieces = 4;
}  // namespace

// Growth at least doubles: with capacity 100 and size 90, room(20) gives 200 and room(200) gives
// 290. Growing moves the buffer, so pointers from earlier calls no longer hold.
char* WorkingCopyPiece::room(size_t n) {
  if (size + n > capacity) {
    capacity = std::max(2 * capacity, size + n);
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (size > 0) std::memcpy(grown.get(), buffer.get(), size);
    buffer = std::move(grown);
  }
  return buffer.get() + size;
}

WorkingCopyWriter::WorkingCopyWriter(WorkingCopyFile& copy, WorkingPriceListCache& cache)
    : copy_(copy), cache_(cache), full_(kPieces), written_(kPieces), empty_(kPieces) {
  for (size_t i = 1; i < kPieces; ++i) empty_.push(WorkingCopyPiece());
  writer_ = std::thread([this] { write(); });
  try {
    indexer_ = std::thread([this] { index(); });
  } catch (...) {
    stop();  // the thread that started must not outlive the object
    throw;
  }
}

WorkingCopyWriter::~WorkingCopyWriter() { stop(); }

void WorkingCopyWriter::stop() {
  full_.stop();
  written_.stop();
  empty_.stop();
  join();
}

// A thread may never have started, or may have been joined by finish before the destructor runs.
void WorkingCopyWriter::join() {
  if (writer_.joinable()) writer_.join();
  if (indexer_.joinable()) indexer_.join();
}

void WorkingCopyWriter::write() {
  try {
    while (std::optional<WorkingCopyPiece> piece = full_.pop()) {
      copy_.write(piece->bytes());
      if (!written_.push(std::move(*piece))) break;
    }
  } catch (...) {
    writeError_ = std::current_exception();
    // Makes the next give fail instead of queueing a piece that nobody would write.
    full_.stop();
  }
  written_.close();  // the pieces written before go on to the index
}

void WorkingCopyWriter::index() {
  try {
    while (std::optional<WorkingCopyPiece> piece = written_.pop()) {
      indexPiece(*piece);
      piece->clear();
      empty_.push(std::move(*piece));
    }
  } catch (...) {
    indexError_ = std::current_exception();
    written_.stop();
    full_.stop();
  }
  empty_.close();
}

void WorkingCopyWriter::indexPiece(const WorkingCopyPiece& piece) {
  const std::string_view bytes = piece.bytes();
  size_t start = 0;
  for (const WorkingCopyPiece::Line& line : piece.lines) {
    const std::string_view text = bytes.substr(start, line.end - start);
    cache_.tookWrittenLine(text, line.readable ? std::optional(line.key) : std::nullopt);
    start = line.end;
  }
  // Comes after the lines, because keepBytes goes by the index's size to choose between the whole
  // file and its last bytes.
  cache_.tookWrittenBytes(bytes);
}

WorkingCopyPiece WorkingCopyWriter::give(WorkingCopyPiece piece) {
  std::optional<WorkingCopyPiece> next;
  // An error can surface some gives late, as empty pieces may still be waiting here.
  if (full_.push(std::move(piece))) next = empty_.pop();
  if (next) return std::move(*next);
  // A thread stopped: a write failed.
  finish();
  return WorkingCopyPiece();
}

void WorkingCopyWriter::finish() {
  full_.close();
  // The errors are read only after the join, so they need no lock.
  join();
  if (writeError_) std::rethrow_exception(writeError_);
  if (indexError_) std::rethrow_exception(indexError_);
}

}  // namespace zemlo
