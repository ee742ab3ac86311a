// Builds a working price list from arbitrary PRICELST.EVC and SOLD.EVC
// bytes and looks a code up in it, both by the plain sequential read and by
// the index (fed the file in two pieces, as when RECORD appends to it). The
// two must agree on the entry found and on any error.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/datafiles/price_list.h"
#include "common/datafiles/runtime_error.h"
#include "common/datafiles/working_price_list_index.h"

using namespace zemlo;

namespace {

struct Outcome {
  std::optional<PriceListEntry> entry;
  long errorLine = 0;
};

template <typename Lookup>
Outcome outcomeOf(Lookup lookup) {
  Outcome outcome;
  try {
    outcome.entry = lookup();
  } catch (const RuntimeError& e) {
    if (e.code() != RuntimeError::kBadNumber || e.line() < 1) std::abort();
    outcome.errorLine = e.line();
  }
  return outcome;
}

bool same(const Outcome& a, const Outcome& b) {
  if (a.errorLine != b.errorLine || a.entry.has_value() != b.entry.has_value()) return false;
  if (!a.entry) return true;
  const PriceListEntry &x = *a.entry, &y = *b.entry;
  return x.kind == y.kind && x.code == y.code && x.description == y.description &&
         x.wholesalePrice == y.wholesalePrice && x.salePrice == y.salePrice &&
         x.minMaxStock == y.minMaxStock && x.stock == y.stock;
}

}  // namespace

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
    if (e.code() != RuntimeError::kBadNumber || e.line() < 1) std::abort();
  }
  Outcome sequential = outcomeOf([&] { return findPriceListEntryIn(working, code, mode, "F"); });
  WorkingPriceListIndex index(mode, "F");
  size_t cut = working.size() * data[2] / 256;
  index.append(std::string_view(working).substr(0, cut));
  outcomeOf([&] { return index.findIn(std::string_view(working).substr(0, cut), code); });
  index.append(std::string_view(working).substr(cut));
  if (!same(sequential, outcomeOf([&] { return index.findIn(working, code); }))) std::abort();
  return 0;
}
