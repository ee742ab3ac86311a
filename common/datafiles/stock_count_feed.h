// StockCountFeed: the stock counts of SOLD.EVC, read and parsed on a
// thread of their own while the start-up build formats the price list.
//
// The counts come in the order readStockCount gives them over the whole
// file, 0 once it ends. An unreadable count is thrown where the build asks
// for it, so a bad price list line before it is reported first, as in a
// read of the two files in step.
#pragma once

#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

#include "handoff_queue.h"

namespace zemlo {

class StockCountFeed {
 public:
  // Starts reading the open file fd, which must stay open while the feed lives.
  explicit StockCountFeed(int fd);
  ~StockCountFeed();  // stops the thread
  StockCountFeed(const StockCountFeed&) = delete;
  StockCountFeed& operator=(const StockCountFeed&) = delete;

  // The next count. Throws the error met in reading it.
  int64_t next();
  // Throws the read error of a file that could not be read to its end.
  void requireReadToEnd();

 private:
  struct Batch {
    std::vector<int64_t> counts;
    std::exception_ptr error;  // met after the counts
    bool last = false;         // the file ends after the counts
    int readError = 0;         // the file could not be read to its end
  };
  void read(int fd);
  bool takeBatch();

  HandoffQueue<Batch> batches_;
  Batch batch_;
  size_t used_ = 0;
  std::thread reader_;
};

}  // namespace zemlo
