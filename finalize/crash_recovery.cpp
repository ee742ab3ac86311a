#include "crash_recovery.h"

#include "balance_sheet.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/stock_file.h"
#include "daily_results.h"
#include "salesperson_results.h"

namespace zemlo {

// DAYBYDAY.EVC gets the day's block appended in place, so its old bytes
// are copied. Every other file a run only reads, deletes or replaces whole:
// each rewrite goes to a temporary file renamed over the old one
// (writeFileAtomically, AtomicFileWriter), SOLD.$$$ is made as a second
// name for SOLD.EVC or a file renamed into place, and the journal is read,
// then archived (copied into its archive, or given the archive's name) and
// deleted. The file a second name keeps is thus never
// written while the run is protected, and the second name holds its old
// bytes as a copy would, without copying a stock file or journal of many
// megabytes. (The register appends to SOLD.EVC and the journal in place,
// but only after it has undone an interrupted run.)
std::vector<RunFile> filesChangedByRun(const FinalizeDate& date) {
  constexpr KeptAs kNotWrittenInPlace = KeptAs::kSecondName;
  return {{kDayByDayFile, KeptAs::kCopy},
          {kSalespersonFile, kNotWrittenInPlace},
          {kStockFile, kNotWrittenInPlace},
          {kStockWorkFile, kNotWrittenInPlace},
          {kBalanceFile, kNotWrittenInPlace},
          {kBalanceWorkFile, kNotWrittenInPlace},
          {kJournalFile, kNotWrittenInPlace},
          {datedFileName("RES", date), kNotWrittenInPlace},
          {datedFileName("DAY", date), kNotWrittenInPlace},
          {datedFileName("SP", date), kNotWrittenInPlace}};
}

}  // namespace zemlo
