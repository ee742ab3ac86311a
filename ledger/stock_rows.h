// The shop's current stock as rows of the stock table: each price list
// line (code, description, prices, min/max) with the figures of the stock
// file SOLD.EVC for its code (stock on hand and sold to date, from the
// last line of that code, as finalize takes them).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zemlo {

struct StockRow {
  long line = 0;          // the price list line
  std::string kind;       // article or expense
  std::string code;       // trailing blanks dropped, as UTF-8
  std::string description;
  int64_t wholesaleCents = 0, saleCents = 0;
  int64_t minMax = 0, stock = 0, soldToDate = 0;
};

// The rows of the price list with the stock file's figures (none when the
// stock file is empty or missing). Throws RuntimeError(106) naming the
// file and line of a number that cannot be read.
std::vector<StockRow> readStockRows(std::string_view priceList, std::string_view stockFile);

}  // namespace zemlo
