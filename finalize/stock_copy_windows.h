// StockCopyWindows: SOLD.EVC's lines read as their copy lines (see
// StockFileIndex::readAsCopyLine) into an index of several parts, on a few
// threads in step (see runInStep).
//
// The file is read a window of a few megabytes at a time, each thread
// reading a slice of it. The window's lines are cut after line feeds into
// pieces, each parsed on a thread of its own into lines numbered from the
// piece's start, sorted by the part of the index their code goes to. Once
// every piece of the window is parsed, their line counts give each piece
// its place in the file; while the next window is parsed, each part of the
// index takes in its own lines of the window before, piece after piece, so
// every code's lines are still taken in the order of the file. Only two
// windows' parsed lines and one window's bytes are held.
//
// The copy's first error in the order of the file, a count it cannot
// reset, ends the reading; a read that fails ends it once the bytes read
// before it are parsed. Either is thrown by take().
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/datafiles/chunked_reader.h"
#include "common/datafiles/stock_file_finalize.h"

namespace zemlo {

class StockCopyWindows {
 public:
  // Over the open SOLD.EVC from its start: windows of about windowBytes
  // bytes (a longer line widens them), each cut into `parts` pieces, into
  // an index of as many parts.
  StockCopyWindows(ReadOnlyFile& stock, size_t windowBytes, size_t parts);

  // The job of runInStep: even phases read a window, odd ones parse it and
  // take the window before into the index.
  void work(size_t phase, size_t worker, size_t workers);
  bool between(size_t phase) noexcept;

  // The index once the job has ended. Throws the error that ended it.
  StockFileIndex take();

 private:
  using ReadLine = StockFileIndex::ReadLine;

  // Bytes of the window read by one worker.
  struct Slice {
    size_t at = 0, asked = 0, got = 0;
    size_t mark = 0;  // where an end-of-file mark stands among the bytes got, or got
    int error = 0;    // the system error of a read that failed
  };
  // Lines of a window from a line start to a line start, parsed by one worker.
  struct Piece {
    size_t from = 0, to = 0;  // in the window's bytes
    std::vector<std::vector<ReadLine>> byPart;
    std::vector<RuntimeError> unreadable;   // lines numbered from the piece's start
    std::optional<RuntimeError> copyError;  // the same; the piece's lines stop before it
    long lines = 0;
    long linesBefore = 0;  // the file's lines before the piece, once known
  };
  using Window = std::vector<Piece>;

  void readSlice(Slice& slice);
  void parsePiece(Piece& piece);
  bool readOnItsOwn(std::string_view bytes, uint32_t number, ReadLine& line,
                    std::vector<RuntimeError>& unreadable) const;
  void insertPart(size_t part, const Window& window);
  // The steps between phases.
  void endRead();
  void placePieces(size_t end);
  void endParse();
  void widen();
  void layOutSlices();
  void stop(std::exception_ptr error);

  const std::string fileName_ = kStockFile;
  int fd_;
  bool positional_;  // read with pread, by slices on several threads
  std::unique_ptr<char[]> bytes_;
  size_t capacity_ = 0;
  size_t kept_ = 0;    // bytes at the window's start kept from the window before
  size_t filled_ = 0;  // bytes of the window read, kept ones included
  size_t parsedEnd_ = 0;  // where the window's lines end
  uint64_t fileAt_ = 0;  // where the window's new bytes start in the file
  std::vector<Slice> slices_;
  Window windows_[2];
  size_t parsing_ = 0;  // the window parsed in the phase to come
  long linesBefore_ = 0;  // the lines of the windows parsed
  bool reading_ = true, parsingWindow_ = false, inserting_ = false;
  bool ended_ = false;  // the file's end, an end-of-file mark or a failed read was met
  int readError_ = 0;
  bool stopped_ = false;
  std::exception_ptr error_;
  StockFileIndex index_;
};

}  // namespace zemlo
