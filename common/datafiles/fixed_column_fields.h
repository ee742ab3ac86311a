// FixedColumnFields: the numbers of a line whose fields stand in fixed
// columns, read in place.
//
// The data files' own lines write each number right-justified in a field
// that ends in a known column, one field after another. Such a line can be
// read from its columns without a token search; each read says whether the
// field is laid out so (blanks, then a token that ends at the field's end
// and does not touch the field before), and the caller reads any line that
// is not by tokens, which gives the same values for the lines that are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "amount.h"

namespace zemlo {

class FixedColumnFields {
 public:
  // The fields start at column start (0-based) of text.
  FixedColumnFields(std::string_view text, size_t start) : text_(text), start_(start) {}

  // The field up to column end (exclusive) as an integer: a minus sign or
  // not and 1 to 18 digits, the form LineFields reads without a reader.
  bool integer(size_t end, int64_t& value) {
    std::string_view t = token(end);
    if (t.empty()) return false;
    const bool negative = t[0] == '-';
    if (negative) t.remove_prefix(1);
    if (t.empty() || t.size() > 18) return false;
    int64_t digits = 0;
    for (char c : t) {
      if (c < '0' || c > '9') return false;
      digits = digits * 10 + (c - '0');
    }
    value = negative ? -digits : digits;
    return true;
  }

  // The field up to column end as an amount, as Amount::parse reads it.
  bool amount(size_t end, Amount& value) {
    std::string_view t = token(end);
    if (t.empty()) return false;
    std::optional<Amount> parsed = Amount::parse(t);
    if (!parsed) return false;
    value = *parsed;
    return true;
  }

  // True when the last field's token ends a token of the line: the line
  // ends after it or a byte of code 32 or less follows.
  bool tokenEndsHere() const {
    return start_ >= text_.size() || static_cast<unsigned char>(text_[start_]) <= 32;
  }

 private:
  // The token of the next field, empty when the field is not laid out so.
  std::string_view token(size_t end) {
    if (end > text_.size() || end <= start_) return {};
    size_t i = start_;
    while (i < end && text_[i] == ' ') ++i;
    // After the first field a token must leave a blank before it, or it
    // would run on from the field before.
    if (i == end || (i == start_ && !first_)) return {};
    std::string_view t = text_.substr(i, end - i);
    start_ = end;
    first_ = false;
    return t;
  }

  std::string_view text_;
  size_t start_;
  bool first_ = true;
};

}  // namespace zemlo
