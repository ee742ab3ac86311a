#include "previous_stock.h"

#include <algorithm>
#include <thread>

#include "step_team.h"
#include "stock_copy_windows.h"

namespace zemlo {
namespace {

// A window of a few megabytes: its parsed lines take as much again, twice,
// beside an index of a million codes that takes some 60 MB.
constexpr size_t kWindowBytes = size_t(2) << 20;
// More threads than this gain little: the parts of the index meet in the
// memory's bandwidth.
constexpr size_t kMostThreads = 4;

}  // namespace

StockFileIndex indexAsStockCopy(ReadOnlyFile& stock) {
  const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
  return indexAsStockCopy(stock, kWindowBytes, threads, threads);
}

StockFileIndex indexAsStockCopy(ReadOnlyFile& stock, size_t windowBytes, size_t parts, size_t threads) {
  StockCopyWindows windows(stock, windowBytes, parts);
  runInStep(windows, threads);
  return windows.take();
}

}  // namespace zemlo
