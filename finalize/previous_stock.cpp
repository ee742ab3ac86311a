#include "previous_stock.h"

#include <exception>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "common/datafiles/data_file_read.h"
#include "common/datafiles/data_lines.h"
#include "common/datafiles/handoff_queue.h"

namespace zemlo {
namespace {

constexpr size_t kBlockLines = 1024;
constexpr size_t kBlocksAhead = 4;

using ReadLines = std::vector<StockFileIndex::ReadLine>;

// The lines of SOLD.EVC read as their copy lines, each block given to give
// in their order. Throws as indexAsStockCopy.
void readCopyBlocks(ReadOnlyFile& stock, const std::function<void(ReadLines&&)>& give) {
  DataLines lines(stock.fd(), kStockFile);
  for (bool more = true; more;) {
    ReadLines block;
    block.reserve(kBlockLines);
    more = StockFileIndex::readAsCopyLines(lines, block, kBlockLines);
    if (!more) throwIfUnread(lines);
    give(std::move(block));
  }
}

void addBlock(StockFileIndex& index, const ReadLines& block) { index.addReadLines(block, kStockFile); }

// Thrown to end the copy when the index wants no more blocks.
struct CopyStopped {};

}  // namespace

StockFileIndex indexAsStockCopy(ReadOnlyFile& stock) {
  DataLines none(std::string_view(), kStockFile);
  StockFileIndex index(none, stock.size() / 70);
  HandoffQueue<ReadLines> blocks(kBlocksAhead);
  std::exception_ptr copyError;
  std::thread copier;
  try {
    copier = std::thread([&] {
      try {
        readCopyBlocks(stock, [&](ReadLines&& block) {
          if (!blocks.push(std::move(block))) throw CopyStopped{};
        });
      } catch (const CopyStopped&) {
      } catch (...) {
        copyError = std::current_exception();
      }
      blocks.close();
    });
  } catch (const std::system_error&) {
    // No second thread: the copy and the index take turns on this one.
    readCopyBlocks(stock, [&](ReadLines&& block) { addBlock(index, block); });
    return index;
  }
  try {
    while (std::optional<ReadLines> block = blocks.pop()) addBlock(index, *block);
  } catch (...) {
    blocks.stop();
    copier.join();
    throw;
  }
  copier.join();
  if (copyError) std::rethrow_exception(copyError);
  return index;
}

}  // namespace zemlo
