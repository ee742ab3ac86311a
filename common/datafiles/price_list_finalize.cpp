#include "price_list_finalize.h"

#include "fixed_column_fields.h"

namespace zemlo {
namespace {
constexpr size_t kCodeColumn = 1;      // 0-based: columns 2-7
constexpr size_t kCodeWidth = 6;
constexpr size_t kNumbersColumn = 34;  // 0-based: column 35 on, as the register reads them

// A plain line's numbers, as the price list's lines are written: the
// wholesale and sale prices right-justified in 10 columns after a blank,
// the min/max stock number in 5. False for any other line, which is read
// token by token.
bool readPlainNumbers(std::string_view text, PriceListEntry& entry) {
  FixedColumnFields f(text, kNumbersColumn);
  return f.amount(45, entry.wholesalePrice) && f.amount(56, entry.salePrice) &&
         f.integer(62, entry.minMaxStock) && f.tokenEndsHere();
}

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
  if (readPlainNumbers(text, entry)) return entry;
  LineFields numbers(lines, text.size() > kNumbersColumn ? text.substr(kNumbersColumn) : "");
  entry.wholesalePrice = numbers.readAmount();
  entry.salePrice = numbers.readAmount();
  entry.minMaxStock = numbers.readInteger();
  return entry;
}

}  // namespace zemlo
