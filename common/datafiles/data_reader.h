// DataReader: field-by-field reading of a data file held in memory.
//
// The reader walks the bytes of one text file and keeps the 1-based line
// number of its position, so that a value it cannot read is reported as a
// RuntimeError naming the file and the line. A byte of code 26 (the
// end-of-file mark) ends the file for reading; nothing after it is seen.
// The reader does not own the bytes: they must outlive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "amount.h"
#include "line_ends.h"

namespace zemlo {

inline constexpr char kEndOfFileMark = 26;

class DataReader {
 public:
  DataReader(std::string_view bytes, std::string fileName);
  // For bytes already cut at their first end-of-file mark, which need not
  // be searched again. REQUIRES: the bytes hold no end-of-file mark.
  struct CutAtMark {};
  DataReader(std::string_view bytes, std::string fileName, CutAtMark)
      : bytes_(bytes), end_(bytes.size()), fileName_(std::move(fileName)) {}

  // Returns true iff no byte is left before the end or an end-of-file mark.
  bool atEnd() const { return pos_ >= end_; }
  // The 1-based line of the next byte to be read.
  long line() const { return line_; }
  size_t position() const { return pos_; }
  // Where reading ends: at the bytes' end or their first end-of-file mark.
  size_t end() const { return end_; }
  const std::string& fileName() const { return fileName_; }
  // The bytes from the position to where reading ends, for a caller that
  // reads a plain record itself and then resumes after it.
  std::string_view rest() const { return bytes_.substr(pos_, end_ - pos_); }
  // Continues reading at a position and line met earlier on a prefix of
  // the same bytes. REQUIRES: position <= the bytes' size.
  void resumeAt(size_t position, long line) { pos_ = position; line_ = line; }

  // Up to n characters of the current line, stopping before a carriage
  // return, a line feed or the end; the line end is not consumed.
  std::string readText(size_t n);
  // As readText, as a view into the bytes (no copy).
  std::string_view readTextView(size_t n);
  // The rest of the current line, as readText without a limit.
  std::string readRestOfLine();
  // The next byte whatever it is; the end-of-file mark at the end.
  char readChar();
  // Skips every byte of code 32 or less, then reads the token up to the
  // next such byte as an optionally signed decimal integer. Yields 0 when
  // the file ends before the token. Throws RuntimeError(106) when the token
  // is not an integer or does not fit in 64 bits.
  int64_t readInteger();
  // As readInteger, for a field held in 16 bits (-32768 to 32767).
  int readInt16();
  // As readInteger, for a decimal number ("12.5", "-3", "1E2").
  Amount readAmount();
  // Returns true iff a byte above code 32 is left before the end, so that
  // a number read now finds a token instead of yielding 0 at the end.
  bool tokenAhead() const;
  // Discards the rest of the line and its line end.
  void skipLine();

 private:
  std::string_view nextToken();
  [[noreturn]] void failNumber(long line) const;

  std::string_view bytes_;
  size_t end_;
  size_t pos_ = 0;
  long line_ = 1;
  std::string fileName_;
};

}  // namespace zemlo
