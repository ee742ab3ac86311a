// What a reading gives, as text for a test to compare: the text read
// returns, or the runtime error it throws ("error 106 SOLD.EVC line 3").
#pragma once

#include <string>

#include "common/base/runtime_error.h"

namespace zemlo {

template <typename Read>
std::string outcome(Read&& read) {
  try {
    return read();
  } catch (const RuntimeError& error) {
    return "error " + std::to_string(error.code()) + " " + error.file() + " line " + std::to_string(error.line());
  }
}

}  // namespace zemlo
