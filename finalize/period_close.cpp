/*
 * Turns the day-by-day file into a printable period report and closes the period. Each '#' or '&'
 * record is read into a DayTotals, written out as a report line and added to the period's totals,
 * which end the report. The close adds the report to the dated DAY archive and only then removes
 * the day-by-day file, so the figures always stand in one of the two.
 */
#include "period_close.h"

#include <optional>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/data_file_read.h"
#include "common/base/checked_arithmetic.h"
#include "common/datafiles/data_reader.h"
#include "common/datafiles/data_writer.h"
#include "daily_results.h"
#include "journal_archive.h"

namespace zemlo {
namespace {

constexpr size_t kDateTextWidth = 20;

void writeSalesLine(DataWriter& w, const DayTotals& t) {
  w.integer(t.itemsSold, 6).character(' ').amount(t.wholesaleValue, 2, 10).character(' ');
  w.amount(t.listValue, 2, 11).character(' ').amount(t.discountedValue, 2, 11).character(' ');
  w.amount(t.cashTakings, 2, 12).character(' ').amount(t.chequeTakings, 2, 11).character(' ');
  w.amount(t.creditTakings, 2, 12).endLine();
}

// The widths line up with the sales line: tax ends in column 41 under the discounted value
// (6+1+10+1+11+1+11), and total takings fill columns 43 to 54 under cash.
void writeCashLine(DataWriter& w, const DayTotals& t) {
  w.amount(t.taxTotal, 2, 41).character(' ').amount(t.totalTakings, 2, 12).character(' ');
  w.amount(t.pettyCash, 2, 11).character(' ').amount(t.balance, 2, 12).text("  ").endLine();
}

DayTotals readSalesRecord(DataReader& r) {
  DayTotals day;
  day.itemsSold = r.readInteger();
  for (Amount* a : {&day.wholesaleValue, &day.listValue, &day.discountedValue, &day.cashTakings,
                    &day.chequeTakings, &day.creditTakings}) {
    *a = r.readAmount();
  }
  return day;
}

DayTotals readCashRecord(DataReader& r) {
  DayTotals day;
  for (Amount* a : {&day.taxTotal, &day.totalTakings, &day.pettyCash, &day.balance}) *a = r.readAmount();
  return day;
}

// Adds the fields of both record kinds, so those a record does not hold must be zero in day.
void addTo(DayTotals& sum, const DayTotals& day) {
  sum.itemsSold = checkedSum(sum.itemsSold, day.itemsSold);
  sum.wholesaleValue += day.wholesaleValue;
  sum.listValue += day.listValue;
  sum.discountedValue += day.discountedValue;
  sum.cashTakings += day.cashTakings;
  sum.chequeTakings += day.chequeTakings;
  sum.creditTakings += day.creditTakings;
  sum.taxTotal += day.taxTotal;
  sum.totalTakings += day.totalTakings;
  sum.pettyCash += day.pettyCash;
  sum.balance += day.balance;
}

}  // namespace

PeriodFile formatPeriodFile(const std::string* dayByDay) {
  PeriodFile period;
  DataWriter w;
  std::string from, to;
  bool first = true;
  DataReader r(dayByDay ? std::string_view(*dayByDay) : std::string_view(), kDayByDayFile);
  while (!r.atEnd()) {
    // Taken before the record is read, because skipLine has moved the reader on by the time an
    // overflow is reported.
    const long line = r.line();
    char c = r.readChar();
    if (c == '#' || c == '&') {
      DayTotals day = c == '#' ? readSalesRecord(r) : readCashRecord(r);
      r.skipLine();
      c == '#' ? writeSalesLine(w, day) : writeCashLine(w, day);
      countedAt(kDayByDayFile, line, [&] { addTo(period.totals, day); });
    } else if (c == ' ') {
      r.skipLine();
    } else if (c == '*') {
      to = r.readText(kDateTextWidth);
      r.skipLine();
      w.text(to, 23).endLine();
      // The first '*' line gives from and the last gives to; with a single one, both are the same.
      if (first) from = to;
      first = false;
    }
  }
  w.text(" TOTAL from ").text(from).text(" to ").text(to).endLine();
  writeSalesLine(w, period.totals);
  writeCashLine(w, period.totals);
  period.lines = w.take();
  return period;
}

DayTotals closeDayByDay(const FinalizeDate& date, const std::filesystem::path& dir) {
  std::optional<std::string> dayByDay = readDataFile(dir / kDayByDayFile);
  PeriodFile period = formatPeriodFile(dayByDay ? &*dayByDay : nullptr);
  // On failure the day-by-day file stays, and the caller gets empty totals.
  if (!addToArchive((dir / datedFileName("DAY", date)).string(), period.lines)) return {};
  if (dayByDay) removeFile(dir / kDayByDayFile);
  return period.totals;
}

}  // namespace zemlo
