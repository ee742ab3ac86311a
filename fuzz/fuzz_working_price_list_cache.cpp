// Looks a code up in arbitrary bytes as PRICELST.$$$ through the register's
// cache in a private folder: once in the file as written, once after more
// bytes were appended (as RECORD does), once after the file was rewritten
// in place. Each time the cache must find what a plain read of the file
// from its first line finds, or stop with the same error.
#include <fstream>

#include "common/datafiles/working_price_list_cache.h"
#include "fuzz/price_list_outcome.h"

using namespace zemlo;

namespace {

void requireAgreement(WorkingPriceListCache& cache, PriceListLookup mode, const std::string& code) {
  const std::string bytes = readTestFile(kWorkingPriceListFile);
  const auto cached = fuzz::lookupOutcome([&] { return cache.find(kWorkingPriceListFile, code); }, kWorkingPriceListFile);
  fuzz::require(cached ==
                fuzz::lookupOutcome([&] { return findPriceListEntryIn(bytes, code, mode); }, kWorkingPriceListFile));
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
