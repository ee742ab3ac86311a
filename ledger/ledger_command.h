// zemlo-ledger: the shop's books in a database.
//
//   zemlo-ledger load [--till NAME] [--database URL] [SHOP_FOLDER]
//   zemlo-ledger report [--database URL] [--from DATE] [--to DATE]
//   zemlo-ledger chart [--database URL] [--png FILE]
//
// The folder defaults to the current one, the till to the host name, the
// database to --database, else ZEMLO_DATABASE, else ledger.db in the
// folder. Only load writes: report and chart change nothing and make no
// database that is not there. Exit codes: 0 done, 1 some archive or file
// refused (the rest loaded), 2 a wrong command line, 3 the database could
// not be used (or, for report and chart, holds no ledger).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zemlo {

inline constexpr int kLedgerRefused = 1;
inline constexpr int kLedgerUsage = 2;
inline constexpr int kLedgerDatabaseFailed = 3;

int runLedger(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zemlo
