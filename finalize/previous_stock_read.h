// The previous figures of the stock rebuild, read ahead: readPreviousStock
// runs on a thread of its own from the start of the day's summing, so
// reading and indexing SOLD.EVC overlaps the journal pass, the day's files
// and the result screens, and the stock step takes what it read.
//
// Nothing the run does before the stock step changes SOLD.EVC or SOLD.$$$
// (the crash protection only gives them second names), so the figures read
// ahead are the ones the stock step would read. What the read throws is kept
// and thrown where the stock step takes the figures, so its error comes at
// the same point of the run as a read made there; a run that ends earlier
// never sees it. A read never taken is waited for and dropped when the
// object goes.
#pragma once

#include <exception>
#include <filesystem>
#include <optional>
#include <thread>

#include "common/datafiles/stock_file_finalize.h"

namespace zemlo {

class PreviousStockRead {
 public:
  PreviousStockRead() = default;
  ~PreviousStockRead();
  PreviousStockRead(const PreviousStockRead&) = delete;
  PreviousStockRead& operator=(const PreviousStockRead&) = delete;

  // Starts readPreviousStock(dir) on a thread of its own, after waiting
  // for and dropping a read started before. Without a thread to be had,
  // nothing is started and take reads.
  void start(const std::filesystem::path& dir = ".");

  // What readPreviousStock(dir) returns, or throws its error: the read
  // started for dir, once it has ended, or a read made now when none was.
  // Each started read is taken once; a later call reads again.
  std::optional<StockFileIndex> take(const std::filesystem::path& dir = ".");

 private:
  void wait();

  std::thread reader_;
  std::filesystem::path dir_;
  std::optional<StockFileIndex> figures_;
  std::exception_ptr error_;
};

}  // namespace zemlo
