#include "price_list_finalize.h"

namespace zemlo {
namespace {
constexpr size_t kCodeColumn = 1;      // 0-based: columns 2-7
constexpr size_t kCodeWidth = 6;
constexpr size_t kNumbersColumn = 34;  // 0-based: column 35 on, as the register reads them
}  // namespace

PriceListEntry readFinalizePriceListLine(const DataLines& lines) {
  std::string_view text = lines.text();
  PriceListEntry entry;
  entry.kind = text.empty() ? ' ' : text[0];
  // Filled with blanks to its six columns: a line cut short (a blank line
  // above all) still gives a code of full width, so its stock line keeps
  // the counts in their columns.
  entry.code = text.size() > kCodeColumn ? std::string(text.substr(kCodeColumn, kCodeWidth)) : std::string();
  entry.code.resize(kCodeWidth, ' ');
  LineFields numbers(lines, text.size() > kNumbersColumn ? text.substr(kNumbersColumn) : "");
  entry.wholesalePrice = numbers.readAmount();
  entry.salePrice = numbers.readAmount();
  entry.minMaxStock = numbers.readInteger();
  return entry;
}

}  // namespace zemlo
