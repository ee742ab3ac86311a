/*
 * Passes a background read's outcome through figures_ and error_ without a lock: the reader thread
 * alone writes them until it is joined, and the owner touches them only after that.
 */
#include "previous_stock_read.h"

#include <system_error>
#include <utility>

#include "stock_figures.h"

namespace zemlo {

PreviousStockRead::~PreviousStockRead() { wait(); }

void PreviousStockRead::wait() {
  // Destroying or assigning over a joinable std::thread calls std::terminate.
  if (reader_.joinable()) reader_.join();
}

void PreviousStockRead::start(const std::filesystem::path& dir) {
  wait();
  figures_.reset();
  error_ = nullptr;
  dir_ = dir;
  try {
    reader_ = std::thread([this] {
      try {
        figures_ = readPreviousStock(dir_);
      } catch (...) {
        error_ = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    // No thread: take reads in the stock step.
  }
}

std::optional<StockFileIndex> PreviousStockRead::take(const std::filesystem::path& dir) {
  // Paths compare as spelled, so "." and "./" differ; a read started for another dir stays untaken
  // and keeps running.
  if (!reader_.joinable() || dir != dir_) return readPreviousStock(dir);
  reader_.join();
  std::optional<StockFileIndex> figures = std::move(figures_);
  figures_.reset();
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  return figures;
}

}  // namespace zemlo
