// Reads arbitrary bytes as a spreadsheet of articles. Whatever the import
// accepts must make files that the register's start-up build reads
// without error, and that export and import again turn into the very same
// bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "articles/article_csv.h"
#include "articles/article_files.h"
#include "common/datafiles/price_list.h"

using namespace zemlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ArticleTable table = readArticleCsv(std::string(reinterpret_cast<const char*>(data), size));
  if (!table.problems.empty()) {
    if (!table.rows.empty()) std::abort();
    return 0;
  }
  const ArticleFiles files = formatArticleFiles(table.rows);
  formatWorkingPriceList(files.priceList, &files.stockFile, true);
  const std::string exported = formatArticleCsv(readArticleFiles(files.priceList, &files.stockFile));
  const ArticleTable again = readArticleCsv(exported);
  if (!again.problems.empty()) std::abort();
  const ArticleFiles filesAgain = formatArticleFiles(again.rows);
  if (filesAgain.priceList != files.priceList || filesAgain.stockFile != files.stockFile) std::abort();
  return 0;
}
