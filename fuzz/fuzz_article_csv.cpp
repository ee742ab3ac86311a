// Reads arbitrary bytes as a spreadsheet of articles. Whatever the import
// accepts must make files that the register's start-up build reads
// without error, and that export and import again turn into the very same
// bytes; what it refuses comes with its problems and no rows.
#include "articles/article_csv.h"
#include "articles/article_files.h"
#include "common/datafiles/price_list.h"
#include "fuzz_harness.h"

using namespace zemlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ArticleTable table = readArticleCsv(fuzz::bytesOf(data, size));
  if (!table.problems.empty()) {
    fuzz::require(table.rows.empty());
    return 0;
  }
  const ArticleFiles files = formatArticleFiles(table.rows);
  formatWorkingPriceList(files.priceList, &files.stockFile, true);
  const ArticleTable again = readArticleCsv(formatArticleCsv(readArticleFiles(files.priceList, &files.stockFile)));
  fuzz::require(again.problems.empty());
  const ArticleFiles filesAgain = formatArticleFiles(again.rows);
  fuzz::require(filesAgain.priceList == files.priceList && filesAgain.stockFile == files.stockFile);
  return 0;
}
