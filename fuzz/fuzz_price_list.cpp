// Builds a working price list from arbitrary PRICELST.EVC and SOLD.EVC
// bytes and looks a code up in it, both by the plain sequential read and by
// the index (fed the file in two pieces, as when RECORD appends to it). The
// two must agree on the entry found and on any error.
#include <string>

#include "common/datafiles/working_price_list_index.h"
#include "fuzz/price_list_outcome.h"

using namespace zemlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  bool stockKeeping = data[0] & 1;
  PriceListLookup mode = (data[0] & 2) ? PriceListLookup::kUpToMinMax : PriceListLookup::kWithStock;
  std::string code(reinterpret_cast<const char*>(data + 3), 6);
  std::string rest(reinterpret_cast<const char*>(data + 9), size - 9);
  size_t split = rest.size() * data[1] / 256;
  std::string list = rest.substr(0, split), stock = rest.substr(split);

  std::string working = list;
  try {
    working = formatWorkingPriceList(list, &stock, stockKeeping);
  } catch (const RuntimeError& e) {
    fuzz::requireExpected(e, {RuntimeError::kBadNumber}, {});
  }
  const std::string file = "F";
  const auto sequential = fuzz::lookupOutcome([&] { return findPriceListEntryIn(working, code, mode, file); }, file);
  WorkingPriceListIndex index(mode, file);
  size_t cut = working.size() * data[2] / 256;
  index.append(std::string_view(working).substr(0, cut));
  fuzz::lookupOutcome([&] { return index.findIn(std::string_view(working).substr(0, cut), code); }, file);
  index.append(std::string_view(working).substr(cut));
  fuzz::require(sequential == fuzz::lookupOutcome([&] { return index.findIn(working, code); }, file));
  return 0;
}
