#include "crash_recovery.h"

#include "balance_sheet.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/stock_file.h"
#include "daily_results.h"
#include "salesperson_results.h"

namespace zemlo {

std::vector<std::string> filesChangedByRun(const FinalizeDate& date) {
  return {kDayByDayFile, kSalespersonFile, kStockFile,   kStockWorkFile,
          kBalanceFile,  kBalanceWorkFile, kJournalFile, datedFileName("RES", date),
          datedFileName("DAY", date), datedFileName("SP", date)};
}

}  // namespace zemlo
