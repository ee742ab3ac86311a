// Reads arbitrary bytes as DAYBYDAY.EVC the way the period close does. The
// period file it makes must end with the total line and the two lines of
// the period's sums, each line with its line end.
#include "finalize/daily_results.h"
#include "finalize/period_close.h"
#include "fuzz/fuzz_harness.h"

using namespace zemlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dayByDay(fuzz::bytesOf(data, size));
  PeriodFile period;
  if (!fuzz::readsOrStops(kDayByDayFile, [&] { period = formatPeriodFile(&dayByDay); })) return 0;
  const std::string& lines = period.lines;
  fuzz::require(lines.ends_with("\r\n"));
  const size_t totalLine = lines.rfind(" TOTAL from ");
  fuzz::require(totalLine != std::string::npos);
  size_t ends = 0;
  for (size_t i = totalLine; i < lines.size(); ++i) ends += lines[i] == '\n';
  fuzz::require(ends == 3);
  return 0;
}
