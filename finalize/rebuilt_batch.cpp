#include "rebuilt_batch.h"

namespace zemlo {
namespace {

// The room a batch's new lines take beside its bytes: price list lines of
// 40 bytes or more, and their line ends. A batch of shorter lines (blank
// lines, say) grows its buffer.
constexpr size_t kOutPerBatchByte = 2;
constexpr size_t kLongLineRoom = size_t(16) << 10;
constexpr size_t kScratchRoom = 512;
// The expense categories whose totals a batch keeps without growing.
constexpr size_t kExpensesRoom = 256;

}  // namespace

void RebuiltBatch::makeRoom(size_t batchBytes) {
  bytes.reserve(batchBytes + kLongLineRoom);
  out.reserve(batchBytes * kOutPerBatchByte + kLongLineRoom);
  scratch.reserve(kScratchRoom);
  close.expenses.reserve(kExpensesRoom);
}

bool RebuiltBatch::read(DataLines& priceList, size_t most, bool& failed) {
  bytes.clear();
  out.clear();
  entries = 0;
  error = nullptr;
  close.expenses.clear();
  close.unreadable.reset();
  linesBefore = priceList.number();
  try {
    // The walker's bytes come a block at a time: a batch may take two runs.
    while (bytes.size() < most) {
      const std::string_view run = priceList.nextLines(most - bytes.size());
      if (run.empty()) break;
      bytes.append(run);
    }
  } catch (...) {
    error = std::current_exception();
    failed = true;
    return true;
  }
  return !bytes.empty();
}

}  // namespace zemlo
