// The plain form of a working price list line, which the index reads
// without the general reader.
//
// Nearly every line of PRICELST.$$$ has its kind, code and description in
// columns 1-34 and its numbers after them on the same line, each an
// optional minus and up to 12 digits (and for the two prices a point and
// up to 6 decimals). Such a line reads as one entry without fail, so the
// index needs only its code and length. Any other line goes to the
// general reader, which gives it its full meaning.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "price_list.h"

namespace zemlo {

struct PlainLine {
  std::string_view code;
  size_t length;  // with its line end
};

// The line at the start of the bytes, when it has the plain form and its
// line end is among the bytes. REQUIRES: the bytes hold no end-of-file mark.
std::optional<PlainLine> plainWorkingLine(std::string_view bytes, PriceListLookup lookup);

// How the numbers of a price list line's text (what the start-up build
// keeps of it, without its line end) read after the text columns.
enum class PriceListNumbers {
  kReadable,  // two prices and the min/max stock number, as a lookup reads them
  kBlank,     // nothing but blanks in the whole text
  kBad,       // a number is missing or cannot be read
};
// A fourth number in the text is what a lookup takes as the stock count,
// so it must read as an integer too; the rest is skipped as a lookup skips
// it. Reads only the text: no line end, no allocation.
PriceListNumbers priceListNumbers(std::string_view text);

}  // namespace zemlo
