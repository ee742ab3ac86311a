#include "stock_rows.h"

#include "common/console/cp437.h"
#include "common/datafiles/data_lines.h"
#include "common/datafiles/price_list_finalize.h"
#include "common/datafiles/stock_file_finalize.h"

namespace zemlo {
namespace {

constexpr size_t kDescriptionColumn = 8;  // 0-based: columns 9-34
constexpr size_t kDescriptionWidth = 26;

std::string trimmedUtf8(std::string_view cp437) {
  while (!cp437.empty() && (cp437.back() == ' ' || cp437.back() == '\xFF')) cp437.remove_suffix(1);
  return cp437ToUtf8(cp437);
}

int64_t cents(Amount amount) { return amount.rounded(2).micros() / (Amount::kScale / 100); }

}  // namespace

std::vector<StockRow> readStockRows(std::string_view priceList, std::string_view stockFile) {
  const StockFileIndex stock(stockFile, kStockFile);
  std::vector<StockRow> rows;
  DataLines lines(priceList, kPriceListFile);
  while (lines.next()) {
    if (lines.text().find_first_not_of(' ') == std::string_view::npos) continue;
    const PriceListEntry entry = readFinalizePriceListLine(lines);
    const PreviousStock figures = stock.previousFor(entry.code);
    const std::string_view text = lines.text();
    rows.push_back({lines.number(), entry.isExpense() ? "expense" : "article", trimmedUtf8(entry.code),
                    text.size() > kDescriptionColumn ? trimmedUtf8(text.substr(kDescriptionColumn, kDescriptionWidth))
                                                     : std::string(),
                    cents(entry.wholesalePrice), cents(entry.salePrice), entry.minMaxStock, figures.stock,
                    figures.soldToDate});
  }
  return rows;
}

}  // namespace zemlo
