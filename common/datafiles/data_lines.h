// DataLines: walks the lines of a data file held in memory.
//
// A line runs up to its line feed; its text stops before the first carriage
// return or line feed, as a text field would. A byte of code 26 ends the
// file. The readers that take a file line by line read each line's fields
// through fields(), a DataReader confined to that one line: a line that
// lacks a number yields 0 for it instead of taking the next line's, and an
// unreadable number is reported with the line's own number. The bytes must
// outlive the walker.
//
// A walker over an open file reads it block by block into one buffer, so
// a file of any length takes only the room of a block and its longest
// line; a line's text then stays valid only until the next call of next().
// A file shorter than a block gets a buffer of its own length. One of
// kReadAheadFrom bytes or more is read on a thread of its own, a few
// blocks ahead of the line in use, so the walk does not wait for the
// reads; once next() has said no line is left, the file is not read again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data_reader.h"

namespace zemlo {

class BlockReadAhead;

class DataLines {
 public:
  DataLines(std::string_view bytes, std::string fileName);
  // Over bytes that stand for the lines after line linesBefore of a
  // longer file, numbered as they are there.
  DataLines(std::string_view bytes, std::string fileName, long linesBefore);
  // Over the file from its current position; fd must stay open while the
  // walker is used. A read that fails ends the lines and sets failed().
  DataLines(int fd, std::string fileName, size_t blockSize = size_t(256) << 10);
  ~DataLines();
  DataLines(const DataLines&) = delete;
  DataLines& operator=(const DataLines&) = delete;

  // Moves to the next line. Returns false when no line is left.
  bool next();
  // Moves past the next whole lines, up to most bytes of them (a line
  // longer than that alone), and returns their bytes as they stand, line
  // feeds and carriage returns kept: a walker over those bytes, numbered on
  // from the lines before them, gives the lines next() would have given.
  // number() is then that of the last of them. Empty when no line is left.
  // The bytes stay valid only until the next call.
  std::string_view nextLines(size_t most);
  // The current line's text, without its line end.
  std::string_view text() const { return text_; }
  // The 1-based number of the current line.
  long number() const { return number_; }
  const std::string& fileName() const { return fileName_; }
  // A reader over the current line's text that reports this line.
  DataReader fields() const { return fieldsOf(text_); }
  // A reader over part of the current line's text (a view into it).
  DataReader fieldsOf(std::string_view part) const;
  // True iff reading the file failed part way; readError() is then the
  // system error number.
  bool failed() const { return failed_; }
  int readError() const { return readError_; }

  static constexpr uint64_t kReadAheadFrom = uint64_t(1) << 20;

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
  std::string_view text_;
  long number_ = 0;
  std::string fileName_;

  // Reading from a file: the block buffer, and whether the file is done.
  bool readMore();
  // Cuts the bytes just read at an end-of-file mark. Returns how many are
  // left of them.
  size_t cutAtMark(const char* bytes, size_t count);
  // readMore for a file read ahead: takes the next block, with the bytes
  // left of the one before put in front of it.
  bool takeBlock();
  // Puts the kept bytes and the block one after the other in buffer_.
  void joinInBuffer(std::string_view kept, std::string_view block);
  int fd_ = -1;
  size_t blockSize_ = 0;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
  bool exhausted_ = true;
  bool failed_ = false;
  int readError_ = 0;
  std::unique_ptr<BlockReadAhead> ahead_;
  std::optional<size_t> heldBlock_;  // the pool buffer bytes_ lies in
};

// The blank-separated numbers of part of a walker's current line, read as
// a DataReader from fieldsOf(part) reads them: a token of plain digits is
// taken here, without a reader, and any other token is handed to one, so
// the values and the errors are the same. The part must be a view into
// the line.
class LineFields {
 public:
  LineFields(const DataLines& lines, std::string_view part) : lines_(lines), part_(part) {}

  // As DataReader::readInteger.
  int64_t readInteger();
  // As DataReader::readAmount.
  Amount readAmount();
  // Where the next token is looked for, from the part's start.
  size_t position() const { return pos_; }

 private:
  // Skips the bytes of code 32 or less and returns the token after them.
  std::string_view nextToken();

  const DataLines& lines_;
  std::string_view part_;
  size_t pos_ = 0;
};

}  // namespace zemlo
