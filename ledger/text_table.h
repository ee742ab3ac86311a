// Aligned text tables for the ledger's reports: a title, a header row, a
// rule and the rows, each column as wide as its widest cell, numbers
// right-aligned and texts left-aligned.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zemlo {

struct TextTable {
  std::string title;
  std::vector<std::string> headers;
  std::vector<bool> rightAligned;  // per column
  std::vector<std::vector<std::string>> rows;
};

std::string formatTable(const TextTable& table);

// Whole hundredths as money with two decimals: -1234 is "-12.34".
std::string money(int64_t cents);

}  // namespace zemlo
