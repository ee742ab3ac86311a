// The balance sheet BALANCE.EVC: one column per closed period, one row
// each for the cash, cheque and credit takings, the tax and the total
// takings, and one row per expense category of the stock file. At a period
// close the period's column is added, a category new since the last close
// gets a row blank up to the new column, a category no longer in the stock
// file loses its row, and the expense totals in SOLD.EVC are set back to
// 0.00. Rows are read and written whole, so the sheet keeps every column
// however many periods it holds.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "closed_stock.h"
#include "day_totals.h"
#include "dated_names.h"

namespace zemlo {

inline constexpr const char* kBalanceFile = "BALANCE.EVC";
inline constexpr const char* kBalanceWorkFile = "BALANCE.$$$";

struct BalanceUpdate {
  std::string balanceSheet;  // the new BALANCE.EVC
  std::string stockFile;     // the new SOLD.EVC, expense totals at 0.00
};

// The new sheet and stock file from the bytes of the old sheet (nullptr
// at the first close) and of SOLD.EVC, with the period's takings from
// totals. Throws RuntimeError(106) naming SOLD.EVC when a number of the
// stock file cannot be read.
BalanceUpdate formatBalanceUpdate(const std::string* oldSheet, std::string_view stockFile,
                                  const DayTotals& totals, const FinalizeDate& date);

// The period close of the balance sheet in dir, with the period totals of
// closeDayByDay. Returns false, changing nothing, when there is no
// SOLD.EVC; the caller shows "The file SOLD.EVC not found.". SOLD.EVC is
// read and written closed here, unless closedStock is given: the rebuild
// wrote it closed already, and the sheet is made from what it kept (its
// error, when it met one, is thrown here).
bool updateBalanceSheet(const DayTotals& totals, const FinalizeDate& date, const std::filesystem::path& dir = ".",
                        const ClosedStock* closedStock = nullptr);

}  // namespace zemlo
