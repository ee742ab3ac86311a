// CodeIndex: per-code values of a data file that is read once.
//
// A reader that used to read a whole file again for every code it wanted
// reads it once instead and keeps, for every code, what such a read would
// have given: the value summed up from the code's lines, or the error of
// the code's first line that could not be read. The error is kept, not
// thrown, so a bad line counts only against a code somebody asks for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime_error.h"

namespace zemlo {

template <typename Value>
class CodeIndex {
 public:
  // Lets add(value) take in one line of the code; after the code's first
  // error its further lines are passed over, as a read would stop there.
  template <typename Add>
  void addLine(std::string_view code, Add&& add) {
    Entry& entry = byCode_[std::string(code)];
    if (entry.error) return;
    try {
      add(entry.value);
    } catch (const RuntimeError& error) {
      entry.error = error;
    }
  }

  // The value of the code (a default one when no line had it). Throws the
  // code's stored RuntimeError.
  Value find(std::string_view code) const {
    auto found = byCode_.find(std::string(code));
    if (found == byCode_.end()) return Value();
    if (found->second.error) throw *found->second.error;
    return found->second.value;
  }

 private:
  struct Entry {
    Value value{};
    std::optional<RuntimeError> error;
  };
  std::unordered_map<std::string, Entry> byCode_;
};

}  // namespace zemlo
