/*
 * Writes articles as the texts of a price list and a stock file, one line in each per row, and
 * reads them back by walking both texts in step. The pairing rests on position alone, so both
 * loops must handle one line of each file per turn.
 */
#include "article_files.h"

#include "common/datafiles/data_lines.h"
#include "common/datafiles/data_reader.h"
#include "common/datafiles/data_writer.h"
#include "common/datafiles/price_list_finalize.h"
#include "common/datafiles/stock_file.h"

namespace zemlo {

namespace {
constexpr size_t kDescriptionColumn = 8;  // 0-based: columns 9-34

// Compared as unsigned, bytes above 127 count as text, so an accented code page 437 letter is not
// taken for a blank.
bool isBlank(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

std::string descriptionOf(std::string_view line) {
  std::string text(line.size() > kDescriptionColumn ? line.substr(kDescriptionColumn, kDescriptionWidth) : "");
  text.resize(kDescriptionWidth, ' ');
  return text;
}

}  // namespace

ArticleFiles formatArticleFiles(const std::vector<ArticleRow>& rows) {
  DataWriter priceList, stockFile;
  for (const ArticleRow& row : rows) {
    const PriceListEntry& e = row.entry;
    priceList.text(formatPriceListLine(e)).endLine();
    stockFile.text(formatStockRecordLine(e.kind, e.code, e.minMaxStock, row.stock, e.wholesalePrice, e.salePrice))
        .endLine();
  }
  return {priceList.take(), stockFile.take()};
}

std::vector<ArticleRow> readArticleFiles(std::string_view priceList, const std::string* stockFile) {
  std::vector<ArticleRow> rows;
  DataLines lines(priceList, kPriceListFile);
  DataReader stock(stockFile != nullptr ? std::string_view(*stockFile) : std::string_view(), kStockFile);
  while (lines.next()) {
    // Read before the blank check: skipping a blank price list line without taking its stock line
    // would shift the stock of the entries after it.
    const int64_t count = readStockCount(stock);
    if (isBlank(lines.text())) continue;
    ArticleRow row{readFinalizePriceListLine(lines), count};
    row.entry.kind = row.entry.isExpense() ? '$' : ' ';
    row.entry.description = descriptionOf(lines.text());
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace zemlo
