/*
 * Joins two texts on the article code. The stock file is indexed once up front, then the price
 * list is walked line by line and each entry asks the index for its figures. Rows therefore follow
 * the price list's order, and a code listed twice there gives two rows.
 */
#include "stock_rows.h"

#include "common/datafiles/data_lines.h"
#include "common/datafiles/price_list_finalize.h"
#include "common/datafiles/stock_file_finalize.h"
#include "field_values.h"

namespace zemlo {
namespace {

constexpr size_t kDescriptionColumn = 8;  // 0-based: columns 9-34
constexpr size_t kDescriptionWidth = 26;

}  // namespace

std::vector<StockRow> readStockRows(std::string_view priceList, std::string_view stockFile) {
  const StockFileIndex stock(stockFile, kStockFile);
  std::vector<StockRow> rows;
  DataLines lines(priceList, kPriceListFile);
  while (lines.next()) {
    if (lines.text().find_first_not_of(' ') == std::string_view::npos) continue;
    const PriceListEntry entry = readFinalizePriceListLine(lines);
    // The lookup takes the code as the line holds it; blanks are trimmed only for the row.
    const PreviousStock figures = stock.previousFor(entry.code);
    const std::string_view text = lines.text();
    // The length test comes first because substr throws when it starts past the end of a short
    // line.
    rows.push_back({lines.number(), entry.isExpense() ? "expense" : "article", trimmedUtf8(entry.code),
                    text.size() > kDescriptionColumn ? trimmedUtf8(text.substr(kDescriptionColumn, kDescriptionWidth))
                                                     : std::string(),
                    centsOf(entry.wholesalePrice), centsOf(entry.salePrice), entry.minMaxStock, figures.stock,
                    figures.soldToDate});
  }
  return rows;
}

}  // namespace zemlo
