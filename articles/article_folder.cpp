#include "article_folder.h"

#include <optional>

#include "article_csv.h"
#include "article_files.h"
#include "common/datafiles/atomic_file.h"
#include "common/datafiles/file_system.h"
#include "common/datafiles/price_list.h"
#include "common/base/runtime_error.h"
#include "common/datafiles/stock_file.h"

namespace zemlo {

namespace {

bool isThere(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

// Copies the file to its backup name, or removes an older backup when the
// file is not there, so the two backups always belong together.
void keepOld(const std::filesystem::path& file, const std::filesystem::path& backup) {
  if (!isThere(file)) {
    removeFile(backup);
    return;
  }
  const std::optional<std::string> bytes = readWholeFile(file);
  if (!bytes) throw writeError(backup, "cannot read " + file.filename().string() + " to keep it");
  writeFileAtomically(backup, *bytes);
}

// Writes the new price list and stock file. When the stock file cannot be
// written, the old price list is put back: a new price list beside the old
// stock file would not belong together, and an import tried again would
// keep that new price list as PRICELST.OLD in place of the old one.
void writeBoth(const std::filesystem::path& priceList, const std::filesystem::path& stockFile,
               const ArticleFiles& files) {
  const std::optional<std::string> oldPriceList = readWholeFile(priceList);
  writeFileAtomically(priceList, files.priceList);
  try {
    writeFileAtomically(stockFile, files.stockFile);
  } catch (const RuntimeError&) {
    if (oldPriceList) writeFileAtomically(priceList, *oldPriceList);
    else removeFile(priceList);
    throw;
  }
}

std::string countText(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string summary(const std::vector<ArticleRow>& rows) {
  size_t expenses = 0;
  for (const ArticleRow& row : rows) expenses += row.entry.isExpense() ? 1 : 0;
  return "wrote " + countText(rows.size() - expenses, "article", "articles") + " and " +
         countText(expenses, "expense code", "expense codes") + " to PRICELST.EVC and SOLD.EVC";
}

}  // namespace

ImportOutcome importArticles(std::string_view csv, const std::filesystem::path& folder, bool replace) {
  ImportOutcome outcome;
  ArticleTable table = readArticleCsv(csv);
  if (!table.problems.empty()) {
    outcome.result = ImportOutcome::kBadRows;
    outcome.messages = std::move(table.problems);
    return outcome;
  }
  const auto priceList = folder / kPriceListFile, stockFile = folder / kStockFile;
  if (!replace && (isThere(priceList) || isThere(stockFile))) {
    outcome.result = ImportOutcome::kPriceListThere;
    return outcome;
  }
  if (replace) {
    keepOld(priceList, folder / kOldPriceListFile);
    keepOld(stockFile, folder / kOldStockFile);
  }
  writeBoth(priceList, stockFile, formatArticleFiles(table.rows));
  outcome.messages.push_back(summary(table.rows));
  return outcome;
}

std::optional<std::string> exportArticles(const std::filesystem::path& folder) {
  const std::optional<std::string> priceList = readWholeFile(folder / kPriceListFile);
  if (!priceList) return std::nullopt;
  const std::optional<std::string> stockFile = readWholeFile(folder / kStockFile);
  return formatArticleCsv(readArticleFiles(*priceList, stockFile ? &*stockFile : nullptr));
}

}  // namespace zemlo
