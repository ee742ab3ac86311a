// Importing a spreadsheet's articles into a shop folder and exporting the
// folder's articles as a spreadsheet.
//
// An import writes nothing unless every row is right, and replaces a price
// list only when asked to: the replaced PRICELST.EVC and SOLD.EVC are kept
// as PRICELST.OLD and SOLD.OLD first. Every file is written to a temporary
// name and renamed over the old one (atomic_file.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemlo {

inline constexpr const char* kOldPriceListFile = "PRICELST.OLD";
inline constexpr const char* kOldStockFile = "SOLD.OLD";

struct ImportOutcome {
  enum Result { kWritten, kBadRows, kPriceListThere };
  Result result = kWritten;
  // What was written, or each bad row as "line N: reason".
  std::vector<std::string> messages;
};

// Imports the CSV text into the folder. Without replace, a folder that
// holds PRICELST.EVC or SOLD.EVC already is left alone. Throws
// RuntimeError(101) when a write fails.
ImportOutcome importArticles(std::string_view csv, const std::filesystem::path& folder, bool replace);

// The CSV text of the folder's price list with the current stock, or
// nothing when the folder has no PRICELST.EVC. Throws RuntimeError(106)
// on a line whose numbers cannot be read.
std::optional<std::string> exportArticles(const std::filesystem::path& folder);

}  // namespace zemlo
