// The stock rebuild read entry by entry, as the procedure first described
// it: for every price list line SOLD.$$$ and the journal are read again
// from their first line, so the work grows with the number of entries
// times the files' lengths. Kept only to check and to time the indexed
// passes against; it gives the same bytes and the same first error.
#pragma once

#include <string>
#include <string_view>

namespace zemlo {

std::string literalRebuild(std::string_view priceList, const std::string* stockCopy, std::string_view journal,
                           bool stockKeeping);

}  // namespace zemlo
