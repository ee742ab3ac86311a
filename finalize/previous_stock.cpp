#include "previous_stock.h"

#include <exception>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

#include "common/datafiles/data_file_read.h"
#include "common/datafiles/data_lines.h"
#include "common/datafiles/data_writer.h"
#include "common/datafiles/handoff_queue.h"

namespace zemlo {
namespace {

constexpr size_t kBlockBytes = size_t(64) << 10;
constexpr size_t kBlocksAhead = 4;

// Copy lines of SOLD.EVC, and the number of the lines before them.
struct CopyBlock {
  std::string bytes;
  long linesBefore = 0;
};

// The copy's lines of SOLD.EVC, each block given to give in their order.
// Throws as indexAsStockCopy.
void makeCopyBlocks(ReadOnlyFile& stock, const std::function<void(CopyBlock&&)>& give) {
  DataLines lines(stock.fd(), kStockFile);
  DataWriter copy;
  copy.reserve(kBlockBytes + 256);
  long linesBefore = 0, inBlock = 0;
  const auto handOn = [&] {
    give({copy.take(), linesBefore});
    copy.clear();
    copy.reserve(kBlockBytes + 256);
    linesBefore += inBlock;
    inBlock = 0;
  };
  writeStockCopy(lines, copy, [&] {
    ++inBlock;
    if (copy.bytes().size() >= kBlockBytes) handOn();
  });
  throwIfUnread(lines);
  handOn();
}

void addBlock(StockFileIndex& index, const CopyBlock& block) {
  DataLines lines(block.bytes, kStockFile, block.linesBefore);
  index.addMore(lines);
}

// Thrown to end the copy when the index wants no more blocks.
struct CopyStopped {};

}  // namespace

StockFileIndex indexAsStockCopy(ReadOnlyFile& stock) {
  DataLines none(std::string_view(), kStockFile);
  StockFileIndex index(none, stock.size() / 70);
  HandoffQueue<CopyBlock> blocks(kBlocksAhead);
  std::exception_ptr copyError;
  std::thread copier;
  try {
    copier = std::thread([&] {
      try {
        makeCopyBlocks(stock, [&](CopyBlock&& block) {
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
    makeCopyBlocks(stock, [&](CopyBlock&& block) { addBlock(index, block); });
    return index;
  }
  try {
    while (std::optional<CopyBlock> block = blocks.pop()) addBlock(index, *block);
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
