#include "previous_stock.h"

#include <malloc.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "step_team.h"
#include "stock_copy_windows.h"

namespace zemlo {
namespace {

// A window of a few megabytes: its parsed lines take as much again, twice,
// beside an index of a million codes that takes some 60 MB. A smaller file
// is read in windows of an eighth of it, down to a quarter of a megabyte,
// so that they take a small share of it beside its index.
constexpr size_t kWindowBytes = size_t(2) << 20;
constexpr size_t kLeastWindowBytes = size_t(256) << 10;
constexpr uint64_t kWindowsAtLeast = 8;
// More threads than this gain little: the parts of the index meet in the
// memory's bandwidth.
constexpr size_t kMostThreads = 4;

}  // namespace

StockFileIndex indexAsStockCopy(ReadOnlyFile& stock) {
  const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
  const size_t windowBytes =
      size_t(std::clamp<uint64_t>(stock.size() / kWindowsAtLeast, kLeastWindowBytes, kWindowBytes));
  return indexAsStockCopy(stock, windowBytes, threads, threads);
}

StockFileIndex indexAsStockCopy(ReadOnlyFile& stock, size_t windowBytes, size_t parts, size_t threads) {
  std::optional<StockFileIndex> index;
  {
    StockCopyWindows windows(stock, windowBytes, parts);
    runInStep(windows, threads);
    index.emplace(windows.take());
  }
  // The windows' bytes and parsed lines, freed now, lie in the heaps of
  // the threads that took them: handed back to the system, the rest of
  // the run does not hold them beside what it takes next.
  ::malloc_trim(0);
  return std::move(*index);
}

}  // namespace zemlo
