// zemlo-articles: a shop's articles and opening stock from a spreadsheet
// (CSV) into its price list and stock file, and back.
//
//   zemlo-articles import [--replace] FILE.csv [SHOP_FOLDER]
//   zemlo-articles export [SHOP_FOLDER]
//
// The shop folder defaults to the current directory. Exit codes: 0 done,
// 1 refused (a bad row, a price list already there, a file missing), 2 a
// command line that cannot be understood; a failed write or an unreadable
// price list line ends with the suite's runtime error number (101, 106).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zemlo {

int runArticlesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zemlo
