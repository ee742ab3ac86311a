// DataWriter: builds the text of data-file lines in memory.
//
// Fields follow the files' conventions: texts and numbers right-justified
// in a width and written whole when longer, amounts in fixed point with a
// stated number of decimals, lines ended with CR LF. The finished bytes go
// to disk through atomic_file.h, which reports a failed write as
// RuntimeError(101).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "amount.h"

namespace zemlo {

class DataWriter {
 public:
  // A text right-justified in width columns (spaces on the left); a
  // longer text is written whole. Width 0 writes it as it is.
  DataWriter& text(std::string_view value, int width = 0);
  DataWriter& character(char c);
  // c repeated count times (nothing when count is 0 or less).
  DataWriter& repeat(char c, int count);
  // A decimal integer right-justified in width columns, taking more when
  // it has more digits.
  DataWriter& integer(int64_t value, int width = 0);
  // Fixed point with the given decimals, right-justified in width columns.
  DataWriter& amount(Amount value, int decimals, int width = 0);
  // Two digits with a leading zero ("07"), for minutes.
  DataWriter& twoDigits(int value);
  // CR LF.
  DataWriter& endLine();
  // Makes room for this many bytes in all, for output whose size is known.
  DataWriter& reserve(size_t bytes) {
    bytes_.reserve(bytes);
    return *this;
  }

  const std::string& bytes() const { return bytes_; }
  // Empties the bytes and keeps the room they took.
  void clear() { bytes_.clear(); }
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace zemlo
