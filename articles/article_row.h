// One article or expense code as a spreadsheet row holds it, and the check
// of a row's seven fields against what the price list and stock file can
// hold.
//
// The row's texts are UTF-8, as spreadsheets write them; the entry holds
// them in code page 437, as the data files do, with the code upper-cased
// (the letters a-z, as the register's code field does) and both texts
// filled with spaces to their widths (blanks at a text's end count for
// nothing).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/datafiles/price_list.h"

namespace zemlo {

inline constexpr std::array<std::string_view, 7> kArticleColumns = {
    "type", "code", "description", "wholesale", "sale", "min_max", "stock"};

inline constexpr size_t kCodeWidth = 6;
inline constexpr size_t kDescriptionWidth = 26;

struct ArticleRow {
  PriceListEntry entry;  // code and description at their full widths
  int64_t stock = 0;     // the opening stock
};

// The row, or nothing and the reason in words when a field does not fit.
struct RowCheck {
  std::optional<ArticleRow> row;
  std::string reason;
};
RowCheck checkArticleRow(const std::vector<std::string>& fields);

}  // namespace zemlo
