// Reads arbitrary bytes as the old BALANCE.EVC (or none, at a first close)
// and as SOLD.EVC the way the period close adds the period's column. The
// new sheet must hold the header, the five fixed rows and one row per
// expense line, and the files it writes must read again at the next close.
#include <algorithm>

#include "common/datafiles/stock_file.h"
#include "finalize/balance_sheet.h"
#include "fuzz/fuzz_harness.h"

using namespace zemlo;

namespace {

constexpr size_t kHeaderAndFixedRows = 6;

size_t lineEnds(std::string_view text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

size_t expenseLines(std::string_view stock) {
  size_t count = 0;
  for (size_t start = 0; start < stock.size();) {
    count += stock[start] == '$';
    const size_t end = stock.find('\n', start);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(fuzz::bytesOf(data, size));
  const bool firstClose = input.choice() & 1;
  DayTotals totals;
  for (Amount* a : {&totals.cashTakings, &totals.chequeTakings, &totals.creditTakings, &totals.taxTotal,
                    &totals.totalTakings}) {
    *a = Amount::fromCents((input.choice() - 128) * 37);
  }
  const FinalizeDate date{1 + input.choice() % 28, 1 + input.choice() % 12, 1990 + input.choice() % 40};
  const auto [sheetBytes, stockBytes] = input.split();
  const std::string oldSheet(sheetBytes);
  const std::string_view stockFile = stockBytes;
  BalanceUpdate update;
  const auto close = [&] { update = formatBalanceUpdate(firstClose ? nullptr : &oldSheet, stockFile, totals, date); };
  try {
    close();
  } catch (const RuntimeError& error) {
    fuzz::requireExpected(error, {RuntimeError::kBadNumber}, {kStockFile, kStockWorkFile});
    return 0;
  }
  fuzz::require(lineEnds(update.balanceSheet) == kHeaderAndFixedRows + expenseLines(update.stockFile));
  // The next close reads what this one wrote, whatever it was made from.
  const std::string sheet = update.balanceSheet, stock = update.stockFile;
  update = formatBalanceUpdate(&sheet, stock, totals, date);
  return 0;
}
