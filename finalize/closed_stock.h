// A period close done while the stock file is rebuilt: SOLD.EVC is written
// once, already in its closed form, and what the balance sheet needs of it
// is kept here until the close step writes BALANCE.EVC.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/base/runtime_error.h"
#include "common/datafiles/amount.h"

namespace zemlo {

// An expense category's line of the stock file: its code as the close
// reads it (columns 2-7) and the period's expense total.
struct ExpenseTotal {
  std::string code;
  Amount total;
};

struct ClosedStock {
  std::vector<ExpenseTotal> expenses;  // in the order of the stock file's lines
  // The close's error reading a rebuilt line, raised at the close step.
  std::optional<RuntimeError> unreadable;
};

}  // namespace zemlo
