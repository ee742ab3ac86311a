// The sums finalize builds from a journal: the day's (or a period's)
// totals and the tally of each of the five salespeople.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/datafiles/amount.h"

namespace zemlo {

// The day's totals. Counters are 64-bit: a year of sales never wraps them.
struct DayTotals {
  int64_t itemsSold = 0;     // sale items plus the (negative) returns
  Amount wholesaleValue;     // wholesale price x quantity, returns subtracted
  Amount listValue;          // sale price x quantity, returns subtracted
  Amount discountedValue;    // unit price x quantity, returns subtracted
  Amount cashTakings, chequeTakings, creditTakings;
  Amount taxTotal;
  Amount totalTakings;       // tax included
  Amount expenseSum;         // the expense records' line totals (0 or negative)
  Amount pettyCash;          // the expenses as a positive amount
  Amount balance;            // totalTakings - pettyCash
};

// One salesperson's figures: the items sold and the sum of their line
// totals. Returns and expenses count for nobody.
struct SalespersonTally {
  char code = ' ';
  std::string name;  // 9 characters as read from the settings
  int64_t items = 0;
  Amount amount;
};

using SalespersonTallies = std::array<SalespersonTally, 5>;

}  // namespace zemlo
