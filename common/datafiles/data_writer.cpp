/*
 * Each call appends to one byte string and returns the writer, so a line is built by chaining
 * calls in field order. integer() formats its digits and hands them to text(), which pads through
 * repeat().
 */
#include "data_writer.h"

#include <charconv>

namespace zemlo {

DataWriter& DataWriter::text(std::string_view value, int width) {
  // A longer value makes the count negative, which repeat() takes as nothing: "ABCDEF" in width 3
  // gives 3 - 6 = -3.
  repeat(' ', width - static_cast<int>(value.size()));
  bytes_.append(value);
  return *this;
}

DataWriter& DataWriter::character(char c) {
  bytes_.push_back(c);
  return *this;
}

DataWriter& DataWriter::repeat(char c, int count) {
  if (count > 0) bytes_.append(static_cast<size_t>(count), c);
  return *this;
}

DataWriter& DataWriter::integer(int64_t value, int width) {
  // The longest value, INT64_MIN, takes 20 characters, so to_chars cannot run out of room.
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return text(std::string_view(digits, static_cast<size_t>(end - digits)), width);
}

DataWriter& DataWriter::amount(Amount value, int decimals, int width) {
  // Written in place, then moved right when it is narrower than the width.
  const size_t start = bytes_.size();
  value.appendFixed(bytes_, decimals);
  const size_t length = bytes_.size() - start;
  if (length < static_cast<size_t>(width > 0 ? width : 0)) {
    bytes_.insert(start, static_cast<size_t>(width) - length, ' ');
  }
  return *this;
}

DataWriter& DataWriter::twoDigits(int value) {
  if (value >= 0 && value < 10) bytes_.push_back('0');
  return integer(value);
}

DataWriter& DataWriter::endLine() {
  bytes_.append("\r\n");
  return *this;
}

}  // namespace zemlo
