// Reads arbitrary bytes as SOLD.EVC the way the register's start-up does.
#include "common/datafiles/stock_file.h"
#include "fuzz/fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zemlo::DataReader reader(zemlo::fuzz::bytesOf(data, size), zemlo::kStockFile);
  zemlo::fuzz::readsOrStops(zemlo::kStockFile, [&] {
    for (long line = reader.line(); !reader.atEnd(); line = reader.line()) {
      zemlo::readStockCount(reader);
      zemlo::fuzz::require(reader.line() > line || reader.atEnd());  // progress
    }
  });
  return 0;
}
