#include "working_copy_writer.h"

#include <optional>
#include <string_view>

#include "working_copy_file.h"
#include "working_price_list_cache.h"

namespace zemlo {
namespace {
// Pieces in all: one being filled by the build, the others written or
// waiting to be.
constexpr size_t kPieces = 3;
}  // namespace

WorkingCopyWriter::WorkingCopyWriter(WorkingCopyFile& copy, WorkingPriceListCache& cache)
    : copy_(copy), cache_(cache), full_(kPieces), empty_(kPieces) {
  for (size_t i = 1; i < kPieces; ++i) empty_.push(WorkingCopyPiece());
  thread_ = std::thread([this] { run(); });
}

WorkingCopyWriter::~WorkingCopyWriter() {
  full_.stop();
  empty_.stop();
  join();
}

void WorkingCopyWriter::join() {
  if (thread_.joinable()) thread_.join();
}

void WorkingCopyWriter::run() {
  try {
    while (std::optional<WorkingCopyPiece> piece = full_.pop()) {
      takePiece(*piece);
      piece->bytes.clear();
      piece->lines.clear();
      empty_.push(std::move(*piece));
    }
  } catch (...) {
    error_ = std::current_exception();
    full_.stop();
  }
  empty_.close();
}

void WorkingCopyWriter::takePiece(const WorkingCopyPiece& piece) {
  const std::string_view bytes(piece.bytes);
  size_t start = 0;
  for (const WorkingCopyPiece::Line& line : piece.lines) {
    const std::string_view text = bytes.substr(start, line.end - start);
    cache_.tookWrittenLine(text, line.readable ? std::optional(text.substr(1, 6)) : std::nullopt);
    start = line.end;
  }
  copy_.write(bytes);
  cache_.tookWrittenBytes(bytes);
}

WorkingCopyPiece WorkingCopyWriter::give(WorkingCopyPiece piece) {
  std::optional<WorkingCopyPiece> next;
  if (full_.push(std::move(piece))) next = empty_.pop();
  if (next) return std::move(*next);
  // The thread stopped: a write failed.
  join();
  rethrowError();
  return WorkingCopyPiece();
}

void WorkingCopyWriter::finish() {
  full_.close();
  join();
  rethrowError();
}

void WorkingCopyWriter::rethrowError() {
  if (error_) std::rethrow_exception(error_);
}

}  // namespace zemlo
