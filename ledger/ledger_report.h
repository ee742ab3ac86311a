// The ledger's report: the takings per day and till, the period's
// totals, the salespeople's totals, the best-selling articles and the
// articles below their minimum stock, as aligned text tables. Transactions
// that never ended count nowhere.
#pragma once

#include <string>

#include "database.h"

namespace zemlo {

// A period of closed days, both ends included, as ISO dates.
struct ReportPeriod {
  std::string from = "0001-01-01";
  std::string to = "9999-12-31";
};

inline constexpr int kBestSellers = 10;

std::string ledgerReport(Database& db, const ReportPeriod& period);

}  // namespace zemlo
