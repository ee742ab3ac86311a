/*
 * Reads move one position forward through the bytes and stop at the end fixed on construction.
 * Number reads share nextToken, which passes over blanks and line ends alike, so a number may come
 * from a later line. Text reads stop at the line end and leave it for skipLine or readChar. The
 * line number rises with each line feed that nextToken, readChar or skipLine passes.
 */
#include "data_reader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "common/base/runtime_error.h"

namespace zemlo {

DataReader::DataReader(std::string_view bytes, std::string fileName)
    : bytes_(bytes), end_(bytes.find(kEndOfFileMark)), fileName_(std::move(fileName)) {
  if (end_ == std::string_view::npos) end_ = bytes_.size();
}

std::string_view DataReader::readTextView(size_t n) {
  // n is compared with what is left, not added to start, so readRestOfLine can pass the largest
  // size_t without wrapping.
  const size_t start = pos_;
  // A bare LF ends the line too: an editor may have saved the file so.
  pos_ += findLineEnd(bytes_.substr(start, std::min(n, end_ - start)));
  return bytes_.substr(start, pos_ - start);
}

std::string DataReader::readText(size_t n) { return std::string(readTextView(n)); }

std::string DataReader::readRestOfLine() { return readText(std::numeric_limits<size_t>::max()); }

char DataReader::readChar() {
  if (atEnd()) return kEndOfFileMark;
  char c = bytes_[pos_++];
  if (c == '\n') ++line_;
  return c;
}

std::string_view DataReader::nextToken() {
  // Without the cast, where char is signed, a byte above 127 would compare as negative and be
  // skipped as a blank.
  while (pos_ < end_ && static_cast<unsigned char>(bytes_[pos_]) <= 32) {
    if (bytes_[pos_] == '\n') ++line_;
    ++pos_;
  }
  size_t start = pos_;
  while (pos_ < end_ && static_cast<unsigned char>(bytes_[pos_]) > 32) ++pos_;
  return bytes_.substr(start, pos_ - start);
}

void DataReader::failNumber(long line) const {
  throw RuntimeError(RuntimeError::kBadNumber, fileName_, line);
}

int64_t DataReader::readInteger() {
  std::string_view token = nextToken();
  if (token.empty()) return 0;
  std::string_view digits = token;
  // from_chars takes a leading minus but no plus, so the plus is dropped first.
  if (digits.front() == '+') digits.remove_prefix(1);
  int64_t value = 0;
  const char* last = digits.data() + digits.size();
  // A second sign after '+' is not a number; from_chars would accept "+-1".
  if (digits.empty() || digits.front() == '+' || (digits.front() == '-' && token.front() == '+')) {
    failNumber(line_);
  }
  auto [ptr, ec] = std::from_chars(digits.data(), last, value);
  // The parse of "12a" succeeds but stops at the a; comparing ptr with last refuses it.
  if (ec != std::errc() || ptr != last) failNumber(line_);
  return value;
}

int DataReader::readInt16() {
  int64_t value = readInteger();
  // The token holds no line end, so line_ is still the number's own line.
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    failNumber(line_);
  }
  return static_cast<int>(value);
}

Amount DataReader::readAmount() {
  std::string_view token = nextToken();
  if (token.empty()) return Amount();
  std::optional<Amount> value = Amount::parse(token);
  if (!value) failNumber(line_);
  return *value;
}

bool DataReader::tokenAhead() const {
  for (size_t i = pos_; i < end_; ++i) {
    if (static_cast<unsigned char>(bytes_[i]) > 32) return true;
  }
  return false;
}

void DataReader::skipLine() {
  if (atEnd()) return;
  // Mostly the reader stands at the line's end already.
  const size_t lineEnd = bytes_[pos_] == '\r' && pos_ + 1 < end_ ? pos_ + 1 : pos_;
  if (bytes_[lineEnd] == '\n') {
    pos_ = lineEnd + 1;
    ++line_;
    return;
  }
  // A carriage return alone does not end the line: from the start of "A\rB\nC" this goes on to C.
  const void* lf = std::memchr(bytes_.data() + pos_, '\n', end_ - pos_);
  if (!lf) {
    pos_ = end_;
    return;
  }
  pos_ = static_cast<size_t>(static_cast<const char*>(lf) - bytes_.data()) + 1;
  ++line_;
}

}  // namespace zemlo
