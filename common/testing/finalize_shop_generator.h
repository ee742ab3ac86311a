// Generated shop folders for finalize's stock passes: a price list, the
// previous stock file and a journal, at any size.
#pragma once

#include <cstddef>
#include <string>

namespace zemlo {

struct GeneratedShop {
  std::string priceList;  // PRICELST.EVC
  std::string stockFile;  // SOLD.EVC, in the register's RECORD form
  std::string journal;    // RESULT.EVC
};

// A shop of the given price list entries (every twentieth an expense
// category) and journal lines: sales by five salespeople, returns, petty
// cash, start and total records. With irregular set it also holds what
// real shops collect: codes that stand twice in the price list and in the
// stock file, stock lines and journal records of codes the price list does
// not hold, and journal lines that are no record (which the daily results'
// character-by-character reading may take for broken records, so only the
// stock passes read those). The same seed gives the same bytes.
GeneratedShop generateFinalizeShop(size_t entries, size_t journalLines, unsigned seed, bool irregular);

}  // namespace zemlo
