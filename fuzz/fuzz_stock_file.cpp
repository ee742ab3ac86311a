// Reads arbitrary bytes as SOLD.EVC the way the register's start-up does.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/datafiles/runtime_error.h"
#include "common/datafiles/stock_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zemlo::DataReader reader(std::string_view(reinterpret_cast<const char*>(data), size), zemlo::kStockFile);
  try {
    for (long line = reader.line(); !reader.atEnd(); line = reader.line()) {
      zemlo::readStockCount(reader);
      if (reader.line() <= line && !reader.atEnd()) std::abort();  // no progress
    }
  } catch (const zemlo::RuntimeError& e) {
    if (e.code() != zemlo::RuntimeError::kBadNumber || e.line() < 1) std::abort();
  }
  return 0;
}
