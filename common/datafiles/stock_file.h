// The stock file SOLD.EVC: the register's side.
//
// One line per price list entry, in price list order: stock on hand, sold
// this period and to date and the period's values. The register reads the
// stock column at start-up and RECORD appends a line per new entry; the
// finalize program rewrites the file. Counts are 64-bit: they grow from day
// to day and a wrap would be a wrong figure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "amount.h"
#include "data_reader.h"

namespace zemlo {

inline constexpr const char* kStockFile = "SOLD.EVC";
inline constexpr const char* kStockWorkFile = "SOLD.$$$";

// The dearest wholesale price a stock line holds with a blank before it
// (finalize writes it in 7 columns after one): a dearer one runs into the
// sold-to-date figure and every reader of the line takes wrong figures.
inline constexpr Amount kStockWholesaleLimit = Amount::fromCents(999'999);

struct StockEntry {
  char kind = ' ';                  // ' ' article, '$' expense category
  std::string code;                 // 6 characters
  int64_t minMaxStock = 0;
  int64_t soldThisPeriod = 0;
  int64_t stock = 0;
  int64_t soldToDate = 0;
  Amount wholesalePrice;            // the expense total for an expense category
  Amount periodValueWholesale;
  Amount salePrice;
  Amount periodValueSale;

  bool isExpense() const { return kind == '$'; }
};

// The stock count of the reader's next line (columns 1-20 passed over,
// then a number), moving to the line after it; 0 at the end of the file.
// Throws RuntimeError(106) when the count is not a number.
int64_t readStockCount(DataReader& reader);

// RECORD's 67-character line for a new entry: stock received, nothing sold,
// without its line end.
std::string formatStockRecordLine(char kind, std::string_view code, int64_t minMaxStock,
                                  int64_t stockReceived, Amount wholesalePrice, Amount salePrice);

// Appends RECORD's line to SOLD.EVC in dir, on a line of its own and
// before an end-of-file mark (appendLinesOnNewLine). The caller writes it
// only when SOLD.EVC opened for appending and the working price list build
// found the stock file (WorkingPriceListBuild::stockFilePresent).
void appendStockEntry(char kind, std::string_view code, int64_t minMaxStock, int64_t stockReceived,
                      Amount wholesalePrice, Amount salePrice, const std::filesystem::path& dir = ".");

}  // namespace zemlo
