/*
 * Adds one journal record at a time to the day's sums: sales go to totals and tallies, returns and
 * total records to the totals alone, and starts to the title and block.
 */
#include "day_sums.h"

#include "common/base/checked_arithmetic.h"
#include "daily_results.h"

namespace zemlo {

void addSaleItem(DayTotals& t, SalespersonTallies& tallies, const JournalFigures& r) {
  t.itemsSold = checkedSum(t.itemsSold, r.quantity);
  t.wholesaleValue += r.wholesalePrice * r.quantity;
  t.listValue += r.salePrice * r.quantity;
  t.discountedValue += r.unitPrice * r.quantity;
  for (SalespersonTally& tally : tallies) {
    // A kind that matches no code leaves the tallies alone; the day's totals already include the
    // sale.
    if (tally.code != r.kindChar) continue;
    tally.items = checkedSum(tally.items, r.quantity);
    tally.amount += r.lineTotal;
  }
}

void addReturn(DayTotals& t, const JournalFigures& r) {
  // The count is added but the values are subtracted: quantity -1 at a unit price of -2.40 lowers
  // the count by 1 and the discounted value by 2.40.
  t.itemsSold = checkedSum(t.itemsSold, r.quantity);
  t.wholesaleValue -= r.wholesalePrice * r.quantity;
  t.listValue -= r.salePrice * r.quantity;
  t.discountedValue -= r.unitPrice * r.quantity;
}

void addTotal(DayTotals& t, const JournalTotal& r) {
  t.cashTakings += r.cash;
  t.chequeTakings += r.cheque;
  t.creditTakings += r.credit;
  t.taxTotal += r.tax;
  t.totalTakings += r.total;
}

void addStart(std::string& dayTitle, std::string& dayBlock, const FinalizeDate& date, std::string_view startText) {
  dayTitle.assign(startText);
  dayBlock += formatDayStartRecord(startText, date) + "\r\n";
}

}  // namespace zemlo
