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
  if (text.size() > kCodeColumn) entry.code = std::string(text.substr(kCodeColumn, kCodeWidth));
  DataReader numbers = lines.fieldsOf(text.size() > kNumbersColumn ? text.substr(kNumbersColumn) : "");
  entry.wholesalePrice = numbers.readAmount();
  entry.salePrice = numbers.readAmount();
  entry.minMaxStock = numbers.readInteger();
  return entry;
}

}  // namespace zemlo
