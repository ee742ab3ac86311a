// Looks a code up in arbitrary bytes as PRICELST.$$$ through the register's
// cache in a private folder: once in the file as written, once after more
// bytes were appended (as RECORD does), once after the file was rewritten
// in place. Each time the cache must find what a plain read of the file
// from its first line finds, or stop with the same error.
#include <fstream>
#include <optional>

#include "common/datafiles/price_list.h"
#include "common/datafiles/working_price_list_cache.h"
#include "fuzz/fuzz_harness.h"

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
  } catch (const RuntimeError& error) {
    fuzz::requireExpected(error, {RuntimeError::kBadNumber}, {kWorkingPriceListFile});
    outcome.errorLine = error.line();
  }
  return outcome;
}

bool same(const Outcome& a, const Outcome& b) {
  if (a.errorLine != b.errorLine || a.entry.has_value() != b.entry.has_value()) return false;
  if (!a.entry) return true;
  const PriceListEntry &x = *a.entry, &y = *b.entry;
  return x.kind == y.kind && x.code == y.code && x.description == y.description &&
         x.wholesalePrice == y.wholesalePrice && x.salePrice == y.salePrice && x.minMaxStock == y.minMaxStock &&
         x.stock == y.stock;
}

void requireAgreement(WorkingPriceListCache& cache, PriceListLookup mode, const std::string& code) {
  const std::string bytes = readTestFile(kWorkingPriceListFile);
  const Outcome cached = outcomeOf([&] { return cache.find(kWorkingPriceListFile, code); });
  fuzz::require(same(cached, outcomeOf([&] { return findPriceListEntryIn(bytes, code, mode); })));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(fuzz::bytesOf(data, size));
  const PriceListLookup mode = input.choice() & 1 ? PriceListLookup::kUpToMinMax : PriceListLookup::kWithStock;
  const std::string code(input.take(6));
  auto [written, appended] = input.split();
  fuzz::ScratchFolder folder;
  WorkingPriceListCache cache(mode);
  folder.write(kWorkingPriceListFile, written);
  requireAgreement(cache, mode, code);
  std::ofstream(kWorkingPriceListFile, std::ios::binary | std::ios::app) << appended;
  requireAgreement(cache, mode, code);
  // The same bytes in another order, in the same file.
  folder.write(kWorkingPriceListFile, std::string(appended) + std::string(written));
  requireAgreement(cache, mode, code);
  return 0;
}
