#include "stock_code_table.h"

#include "common/base/checked_arithmetic.h"

namespace zemlo {

void StockCodeTable::addLine(uint64_t key, int64_t stock, int64_t soldToDate, Amount amount,
                             const std::string& fileName, long lineNumber) {
  bool first;
  CodeRecord& code = byCode_.findOrAdd(key, first);
  if (code.error != 0) return;
  PreviousStock& previous = code.figures;
  if (first || isNewCount(code, stock, soldToDate)) {
    try {
      previous.soldToDate =
          countedAt(fileName, lineNumber, [&] { return checkedSum(previous.soldToDate, soldToDate); });
    } catch (const RuntimeError& error) {
      errors_.push_back(error);
      code.error = static_cast<uint32_t>(errors_.size());
      return;
    }
  }
  previous.stock = stock;
  previous.amount = amount;
}

void StockCodeTable::addUnreadable(uint64_t key, const RuntimeError& error) {
  CodeRecord& code = byCode_[key];
  if (code.error != 0) return;
  errors_.push_back(error);
  code.error = static_cast<uint32_t>(errors_.size());
}

// True, and the counts noted, when no earlier line of the code carried the
// same stock and sold to date (the rule of isNewSoldCount). Called for a
// code's second and later lines, before the line's figures are taken in.
bool StockCodeTable::isNewCount(CodeRecord& code, int64_t stock, int64_t soldToDate) {
  if (code.moreCounts == 0) {
    // The first line's counts, held by the figures until now.
    further_.push_back({code.figures.stock, code.figures.soldToDate, 0});
    code.moreCounts = static_cast<uint32_t>(further_.size());
  }
  uint32_t last = 0;  // the chain's last link, 0 while it is empty
  for (uint32_t at = code.moreCounts; at != 0; at = further_[at - 1].next) {
    if (further_[at - 1].stock == stock && further_[at - 1].soldToDate == soldToDate) return false;
    last = at;
  }
  further_.push_back({stock, soldToDate, 0});
  (last == 0 ? code.moreCounts : further_[last - 1].next) = static_cast<uint32_t>(further_.size());
  return true;
}

PreviousStock StockCodeTable::findNear(uint64_t key, size_t& near) const {
  const CodeRecord* code = byCode_.findNear(key, near);
  if (!code) return PreviousStock{};
  if (code->error != 0) throw errors_[code->error - 1];
  return code->figures;
}

}  // namespace zemlo
