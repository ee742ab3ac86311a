// Sums and products of figures read from a data file.
//
// In 64 bits a shop's figures never wrap, but a damaged or hand-edited file
// can hold any number, and a sum past the range would come out as a wrong
// figure (and is undefined behaviour in C++). Such figures are taken as
// unreadable: RuntimeError(106) naming the file and the line they came
// from. Results stay within -INT64_MAX..INT64_MAX, so that they can always
// be negated.
#pragma once

#include <cstdint>
#include <string_view>

#include "amount.h"

namespace zemlo {

// The file and line a figure was read from, for the error.
struct FigureSource {
  std::string_view file;
  long line;
};

void addFigure(int64_t& sum, int64_t value, const FigureSource& from);
void addFigure(Amount& sum, Amount value, const FigureSource& from);
void subtractFigure(Amount& sum, Amount value, const FigureSource& from);
// The price times a count (a quantity of items).
Amount timesCount(Amount price, int64_t count, const FigureSource& from);

}  // namespace zemlo
