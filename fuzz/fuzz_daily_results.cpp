// Sums arbitrary bytes as RESULT.EVC the way every finalize run does (the
// day's totals and the five salespeople's tallies, the first five bytes
// being their codes), appends the run's block to DAYBYDAY.EVC in a private
// folder and reads that back as the period close does: the period's sums
// must be the day's, as written with two decimals.
#include "common/datafiles/journal.h"
#include "finalize/daily_results.h"
#include "finalize/period_close.h"
#include "fuzz/day_sums_fuzz_state.h"
#include "fuzz/fuzz_harness.h"

using namespace zemlo;

namespace {

bool sameAsWritten(Amount read, Amount summed) { return read == summed.rounded(2); }

void requireSameSums(const DayTotals& period, const DayTotals& day) {
  fuzz::require(period.itemsSold == day.itemsSold);
  const Amount DayTotals::*fields[] = {&DayTotals::wholesaleValue, &DayTotals::listValue,
                                       &DayTotals::discountedValue, &DayTotals::cashTakings,
                                       &DayTotals::chequeTakings, &DayTotals::creditTakings,
                                       &DayTotals::taxTotal, &DayTotals::totalTakings,
                                       &DayTotals::pettyCash, &DayTotals::balance};
  for (const Amount DayTotals::*field : fields) fuzz::require(sameAsWritten(period.*field, day.*field));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(fuzz::bytesOf(data, size));
  fuzz::DaySumsFuzzState day(input);
  FinalizeState& state = day.state;
  const std::string_view journal = input.rest();
  if (!fuzz::readsOrStops(kJournalFile, [&] { sumJournal(state, journal); })) return 0;
  fuzz::ScratchFolder folder;
  appendDayRecords(state);
  const std::string dayByDay = folder.read(kDayByDayFile);
  requireSameSums(formatPeriodFile(&dayByDay).totals, state.totals);
  return 0;
}
