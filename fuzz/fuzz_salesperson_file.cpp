// Reads arbitrary bytes as SPERSON.EVC the way a run adds the old totals
// to the day's: the first five bytes are the salespeople's codes, so equal
// codes and codes that are line ends or blanks are tried too.
#include "finalize/salesperson_results.h"
#include "fuzz/fuzz_harness.h"

using namespace zemlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(fuzz::bytesOf(data, size));
  SalespersonTallies tallies;
  for (SalespersonTally& tally : tallies) tally.code = static_cast<char>(input.choice());
  const std::string_view file = input.rest();
  fuzz::readsOrStops(kSalespersonFile, [&] { addSalespersonTotals(tallies, file); });
  return 0;
}
