// The spreadsheet form of a price list: a CSV text with the header
// "type,code,description,wholesale,sale,min_max,stock" and one row per
// article or expense code, in price list order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "article_row.h"

namespace zemlo {

// The rows of a CSV text, or the problems that keep it from being used:
// each "line N: reason", in the order of the lines. Every row is checked
// (a code that stands twice is one of the problems, as only its first line
// could ever be sold); a row whose fields are all empty, as a spreadsheet
// writes an empty row, is passed over.
struct ArticleTable {
  std::vector<ArticleRow> rows;
  std::vector<std::string> problems;
};
ArticleTable readArticleCsv(std::string_view csv);

// The CSV text of the rows: the header, then a row per entry with the
// texts in UTF-8 and their filling spaces cut, prices with 2 decimals,
// lines ended with CR LF. A field is quoted where it holds a comma, a
// quote or a blank at either end.
std::string formatArticleCsv(const std::vector<ArticleRow>& rows);

}  // namespace zemlo
