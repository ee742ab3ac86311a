// readShortAmount: the usual amount token of a data line, read from
// sixteen bytes at once.
//
// A figure such as "-1234.50" is told by masks over the sixteen bytes from
// its first one (which digits, which point, where the token ends) and its
// digits are added up eight at a time, so the read takes no branch per
// character. Anything else is left to a reader that walks the token.
#pragma once

#include <cstddef>
#include <string_view>

#include "amount.h"

namespace zemlo {

// Reads the token at pos in text when it is an optional sign, up to eight
// digits, and an optional point with up to six digits after it (at least
// one digit in all), ended by a byte of code 32 or less within the sixteen
// bytes from pos, which must lie in text, as must the eight bytes before
// its point (or its end) when it has whole digits and the eight after its
// point when it has decimals. Then sets value, moves pos past the token
// and returns true; otherwise returns false and changes nothing.
bool readShortAmount(std::string_view text, size_t& pos, Amount& value);

}  // namespace zemlo
