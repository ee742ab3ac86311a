// CodeIndex: per-code values of a data file that is read once.
//
// A reader that used to read a whole file again for every code it wanted
// reads it once instead and keeps, for every code, what such a read would
// have given: the value summed up from the code's lines, or the error of
// the code's first line that could not be read. The error is kept, not
// thrown, so a bad line counts only against a code somebody asks for.
#pragma once

#include <string_view>
#include <vector>

#include "code_table.h"
#include "common/base/runtime_error.h"

namespace zemlo {

template <typename Value>
class CodeIndex {
 public:
  // Makes room for about that many codes.
  void reserve(size_t codes) { byCode_.reserve(codes); }

  // See CodeTable::prefetch.
  void prefetch(std::string_view code) const { byCode_.prefetch(codeKey(code)); }

  // Lets add(value) take in one line of the code; after the code's first
  // error its further lines are passed over, as a read would stop there.
  template <typename Add>
  void addLine(std::string_view code, Add&& add) {
    Entry& entry = byCode_[codeKey(code)];
    if (entry.error != 0) return;
    try {
      add(entry.value);
    } catch (const RuntimeError& error) {
      errors_.push_back(error);
      entry.error = static_cast<uint32_t>(errors_.size());
    }
  }

  // The value of the code (a default one when no line had it). Throws the
  // code's stored RuntimeError.
  Value find(std::string_view code) const { return valueOf(byCode_.find(codeKey(code))); }
  // As find, for codes asked in the order of the file's lines: see
  // CodeTable::findNear.
  Value findNear(std::string_view code, size_t& position) const {
    return valueOf(byCode_.findNear(codeKey(code), position));
  }

 private:
  struct Entry {
    Value value{};
    uint32_t error = 0;  // 1-based position in errors_, 0 for none
  };

  Value valueOf(const Entry* found) const {
    if (!found) return Value();
    if (found->error != 0) throw errors_[found->error - 1];
    return found->value;
  }

  CodeTable<Entry> byCode_;
  std::vector<RuntimeError> errors_;
};

}  // namespace zemlo
