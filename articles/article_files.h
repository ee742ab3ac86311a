// The price list PRICELST.EVC and the stock file SOLD.EVC of a list of
// articles, and the articles read back from the two files.
//
// The files are paired line by line: line i of SOLD.EVC holds the stock of
// the entry on line i of PRICELST.EVC. Written, each line is laid out as
// the register's RECORD function writes it (the entry's opening stock as
// the stock received, nothing sold yet); read, the stock of each entry is
// taken by position, as the register takes it at start-up, so both
// RECORD's and finalize's stock lines give the current stock.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "article_row.h"

namespace zemlo {

struct ArticleFiles {
  std::string priceList;  // the bytes of PRICELST.EVC
  std::string stockFile;  // the bytes of SOLD.EVC
};
ArticleFiles formatArticleFiles(const std::vector<ArticleRow>& rows);

// The entries of a price list with the stock of the stock file's line at
// the same position (0 past its end, or for every entry without a stock
// file). A blank price list line holds no entry and is passed over, its
// stock line with it. Throws RuntimeError(106) naming the file and line
// of a number that cannot be read.
std::vector<ArticleRow> readArticleFiles(std::string_view priceList, const std::string* stockFile);

}  // namespace zemlo
