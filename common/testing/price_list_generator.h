// Generated price lists and stock files for the benchmarks.
#pragma once

#include <cstddef>
#include <string>

namespace zemlo {

// The 6-character code of generated line i (0-based): "A00000", "A00001", ...
std::string generatedCode(size_t i);

// A PRICELST.EVC of the given number of lines, in the 62-character form
// that RECORD writes; every twentieth entry is an expense category. The
// same seed gives the same bytes.
std::string generatePriceList(size_t lines, unsigned seed = 1);

// A SOLD.EVC paired by position with generatePriceList's lines.
std::string generateStockFile(size_t lines, unsigned seed = 1);

}  // namespace zemlo
