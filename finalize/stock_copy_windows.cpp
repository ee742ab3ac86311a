#include "stock_copy_windows.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "common/datafiles/data_file_read.h"
#include "common/datafiles/data_lines.h"

namespace zemlo {
namespace {

// Room made for a piece's lines of one part, at this many bytes a line:
// fewer than the files' own lines take, so the lines mostly fit the room
// made on the calling thread. (The C library gives each thread a heap of
// its own, which keeps what it once took.)
constexpr size_t kLineBytesGuess = 64;

bool isPlainFile(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// The error as it names a line of a piece whose lines were numbered from
// its start, numbered in the whole file.
RuntimeError numberedAfter(const RuntimeError& error, long linesBefore) {
  return RuntimeError(error.code(), error.file(), error.line() + linesBefore, error.reason());
}

}  // namespace

StockCopyWindows::StockCopyWindows(ReadOnlyFile& stock, size_t windowBytes, size_t parts)
    : fd_(stock.fd()), positional_(isPlainFile(fd_)), index_(parts, stock.size() / 70) {
  // A file shorter than a window takes a buffer of its own length.
  capacity_ = std::max<size_t>(1, positional_ ? std::min<uint64_t>(windowBytes, stock.size() + 1) : windowBytes);
  bytes_.reset(new char[capacity_]);
  parts = index_.parts();
  // Other than a plain file, the bytes can only be read in order.
  slices_.resize(positional_ ? parts : 1);
  const size_t room = capacity_ / (parts * parts) / kLineBytesGuess + 16;
  for (Window& window : windows_) {
    window.resize(parts);
    for (Piece& piece : window) {
      piece.byPart.resize(parts);
      for (std::vector<ReadLine>& lines : piece.byPart) lines.reserve(room);
    }
  }
  layOutSlices();
}

void StockCopyWindows::work(size_t phase, size_t worker, size_t workers) {
  if (phase % 2 == 0) {
    if (!reading_) return;
    for (size_t k = worker; k < slices_.size(); k += workers) readSlice(slices_[k]);
    return;
  }
  if (parsingWindow_) {
    for (size_t k = worker; k < windows_[parsing_].size(); k += workers) parsePiece(windows_[parsing_][k]);
  }
  if (inserting_) {
    for (size_t part = worker; part < index_.parts(); part += workers) insertPart(part, windows_[parsing_ ^ 1]);
  }
}

bool StockCopyWindows::between(size_t phase) noexcept {
  try {
    if (phase % 2 == 0) endRead();
    else endParse();
  } catch (...) {
    stop(std::current_exception());
  }
  return !stopped_ && (phase % 2 == 0 || reading_ || inserting_);
}

StockFileIndex StockCopyWindows::take() {
  if (error_) std::rethrow_exception(error_);
  return std::move(index_);
}

void StockCopyWindows::readSlice(Slice& slice) {
  slice.got = 0;
  slice.error = 0;
  const uint64_t from = fileAt_ + (slice.at - kept_);
  while (slice.got < slice.asked) {
    char* into = bytes_.get() + slice.at + slice.got;
    const size_t wanted = slice.asked - slice.got;
    const ssize_t n = positional_ ? ::pread(fd_, into, wanted, static_cast<off_t>(from + slice.got))
                                  : ::read(fd_, into, wanted);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) slice.error = errno;
    if (n <= 0) break;
    slice.got += size_t(n);
  }
  const void* mark = std::memchr(bytes_.get() + slice.at, kEndOfFileMark, slice.got);
  slice.mark = mark ? size_t(static_cast<const char*>(mark) - (bytes_.get() + slice.at)) : slice.got;
}

// The piece's lines as a walk of the whole file gives them, but for their
// numbers. A plain line is read from the bytes as they lie; any other is
// walked on its own, numbered as in the piece.
void StockCopyWindows::parsePiece(Piece& piece) {
  for (std::vector<ReadLine>& lines : piece.byPart) lines.clear();
  piece.unreadable.clear();
  piece.copyError.reset();
  piece.lines = 0;
  const char* at = bytes_.get() + piece.from;
  const char* const end = bytes_.get() + piece.to;
  ReadLine line;
  uint32_t number = 0;
  try {
    while (at < end) {
      const char* lf = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
      const char* next = lf ? lf + 1 : end;
      ++number;
      if (StockFileIndex::readPlainCopyLine(std::string_view(at, size_t((lf ? lf : end) - at)), number, line) ||
          readOnItsOwn(std::string_view(at, size_t(next - at)), number, line, piece.unreadable))
        piece.byPart[index_.partOf(line)].push_back(line);
      at = next;
    }
  } catch (const RuntimeError& error) {
    piece.copyError = error;
  }
  piece.lines = number;
}

// The line (with its line end) read by readAsCopyLine on a walker of its own.
bool StockCopyWindows::readOnItsOwn(std::string_view bytes, uint32_t number, ReadLine& line,
                                    std::vector<RuntimeError>& unreadable) const {
  DataLines lines(bytes, fileName_, long(number) - 1);
  lines.next();
  return StockFileIndex::readAsCopyLine(lines, line, unreadable);
}

void StockCopyWindows::insertPart(size_t part, const Window& window) {
  constexpr size_t kAhead = 16;  // lines whose slots load while one is taken in
  for (const Piece& piece : window) {
    const std::vector<ReadLine>& lines = piece.byPart[part];
    for (size_t i = 0; i < lines.size() && i < kAhead; ++i) index_.prefetch(lines[i]);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i + kAhead < lines.size()) index_.prefetch(lines[i + kAhead]);
      const ReadLine& line = lines[i];
      const long number = piece.linesBefore + long(line.number);
      if (line.unreadable == 0) {
        index_.addReadLine(line, number, nullptr, fileName_);
      } else {
        const RuntimeError error = numberedAfter(piece.unreadable[line.unreadable - 1], piece.linesBefore);
        index_.addReadLine(line, number, &error, fileName_);
      }
    }
  }
}

// The window's bytes up to the first that was not read, the file's end or
// an end-of-file mark; its lines up to the last line feed (all of them
// once the file has ended) cut into pieces.
void StockCopyWindows::endRead() {
  parsingWindow_ = reading_;
  if (!reading_) return;
  size_t end = kept_;
  for (const Slice& slice : slices_) {
    if (slice.mark < slice.got) {
      end += slice.mark;
      ended_ = true;
      break;
    }
    end += slice.got;
    if (slice.error != 0) readError_ = slice.error;
    if (slice.error != 0 || slice.got < slice.asked) {
      ended_ = true;
      break;
    }
  }
  fileAt_ += end - kept_;
  filled_ = end;
  parsedEnd_ = end;
  if (!ended_) {
    const void* lf = ::memrchr(bytes_.get(), '\n', end);
    parsedEnd_ = lf ? size_t(static_cast<const char*>(lf) - bytes_.get()) + 1 : 0;
  }
  placePieces(parsedEnd_);
}

// Each piece ends after the first line feed at or after its share of the
// bytes, or where the lines end.
void StockCopyWindows::placePieces(size_t end) {
  Window& window = windows_[parsing_];
  size_t start = 0;
  for (size_t k = 0; k < window.size(); ++k) {
    size_t to = end;
    if (k + 1 < window.size()) {
      const size_t cut = std::max(start, end * (k + 1) / window.size());
      const void* lf = cut < end ? std::memchr(bytes_.get() + cut, '\n', end - cut) : nullptr;
      if (lf) to = size_t(static_cast<const char*>(lf) - bytes_.get()) + 1;
    }
    window[k].from = start;
    window[k].to = to;
    start = to;
  }
}

// Numbers the pieces parsed: the first copy error in the file's order, or
// then a failed read, ends the job. The bytes after the window's last line
// feed start the next window.
void StockCopyWindows::endParse() {
  if (parsingWindow_) {
    long before = linesBefore_;
    for (Piece& piece : windows_[parsing_]) {
      if (piece.copyError) return stop(std::make_exception_ptr(numberedAfter(*piece.copyError, before)));
      piece.linesBefore = before;
      before += piece.lines;
    }
    linesBefore_ = before;
    if (readError_ != 0) return stop(std::make_exception_ptr(readError(fileName_, readError_)));
    parsing_ ^= 1;
  }
  inserting_ = parsingWindow_;
  reading_ = !ended_;
  if (!reading_) return;
  kept_ = filled_ - parsedEnd_;
  std::memmove(bytes_.get(), bytes_.get() + parsedEnd_, kept_);
  if (kept_ == capacity_) widen();
  layOutSlices();
}

// A line longer than the window: the window doubles.
void StockCopyWindows::widen() {
  std::unique_ptr<char[]> wider(new char[2 * capacity_]);
  std::memcpy(wider.get(), bytes_.get(), kept_);
  bytes_ = std::move(wider);
  capacity_ *= 2;
}

void StockCopyWindows::layOutSlices() {
  const size_t share = (capacity_ - kept_ + slices_.size() - 1) / slices_.size();
  size_t at = kept_;
  for (Slice& slice : slices_) {
    slice.at = at;
    slice.asked = std::min(share, capacity_ - at);
    at += slice.asked;
  }
}

void StockCopyWindows::stop(std::exception_ptr error) {
  error_ = std::move(error);
  stopped_ = true;
}

}  // namespace zemlo
