// The day's sums that each journal record adds to: the totals, the
// salesperson tallies, the last start record's text and the DAYBYDAY.EVC
// start lines. FinalizeState holds them for the run; a piece of the journal
// summed on a thread of its own holds them in a DaySums.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "common/datafiles/journal_reader.h"
#include "dated_names.h"
#include "day_totals.h"

namespace zemlo {

struct DaySums {
  DayTotals totals;
  SalespersonTallies tallies;
  std::string dayTitle;
  std::string dayBlock;  // empty iff no start record was met
};

void addSaleItem(DayTotals& totals, SalespersonTallies& tallies, const JournalFigures& r);
void addReturn(DayTotals& totals, const JournalFigures& r);
void addTotal(DayTotals& totals, const JournalTotal& r);
void addStart(std::string& dayTitle, std::string& dayBlock, const FinalizeDate& date, std::string_view startText);

// Adds one record to sums (a FinalizeState or a DaySums). Throws
// FigureOverflow when a figure goes past what 64 bits hold; the sums are
// then part way through the record.
template <typename Sums>
void addRecord(Sums& sums, const FinalizeDate& date, const JournalFigures& r) {
  switch (r.kind) {
    case JournalRecord::Kind::kStart:
      addStart(sums.dayTitle, sums.dayBlock, date, r.startText);
      break;
    case JournalRecord::Kind::kItem:
      if (r.kindChar == '@') addReturn(sums.totals, r);
      else if (r.kindChar == '$') sums.totals.expenseSum += r.lineTotal;
      else addSaleItem(sums.totals, sums.tallies, r);
      break;
    case JournalRecord::Kind::kTotal:
      addTotal(sums.totals, r.total);
      break;
    case JournalRecord::Kind::kSkipped:
    case JournalRecord::Kind::kEnd:
      break;
  }
}

// Calls visit on each figure that records add to, in one fixed order: an
// int64_t& or Amount& (const when sums is).
template <typename Sums, typename Visit>
void forEachSummedFigure(Sums& sums, Visit&& visit) {
  auto& t = sums.totals;
  visit(t.itemsSold);
  visit(t.wholesaleValue);
  visit(t.listValue);
  visit(t.discountedValue);
  visit(t.cashTakings);
  visit(t.chequeTakings);
  visit(t.creditTakings);
  visit(t.taxTotal);
  visit(t.totalTakings);
  visit(t.expenseSum);
  for (auto& tally : sums.tallies) {
    visit(tally.items);
    visit(tally.amount);
  }
}

inline constexpr size_t kSummedFigures = 10 + 2 * std::tuple_size_v<SalespersonTallies>;

inline int64_t figureValue(int64_t figure) { return figure; }
inline int64_t figureValue(Amount figure) { return figure.micros(); }
inline void setFigure(int64_t& figure, int64_t value) { figure = value; }
inline void setFigure(Amount& figure, int64_t value) { figure = Amount::fromMicros(value); }

}  // namespace zemlo
