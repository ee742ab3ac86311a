/*
 * Builds five text tables and joins them into one report. The database does the grouping and
 * summing; each function names its columns, appends the rows in the order the query returns them,
 * and turns the cents into decimals last. The select lists must follow the order of the headers,
 * because cells are matched by position alone. The two takings tables share their sums, headers
 * and period condition, so a new figure has to be added to both shared lists.
 */
#include "ledger_report.h"

#include "text_table.h"

namespace zemlo {
namespace {

// The figure columns of the takings tables, from daily_takings; petty cash
// is shown as the positive sum paid out.
constexpr const char* kTakingsSums =
    "CAST(SUM(transactions) AS BIGINT), CAST(SUM(items_sold) AS BIGINT), CAST(SUM(items_returned) AS BIGINT), "
    "CAST(SUM(cash_cents) AS BIGINT), CAST(SUM(cheque_cents) AS BIGINT), CAST(SUM(credit_cents) AS BIGINT), "
    "CAST(SUM(tax_cents) AS BIGINT), CAST(-SUM(petty_cents) AS BIGINT), CAST(SUM(total_cents) AS BIGINT)";
// Both ends belong to the period. $1 and $2 are filled by position from periodParams, so from must
// stay before to.
constexpr const char* kInPeriod = " FROM daily_takings WHERE closed_on >= $1 AND closed_on <= $2";
const std::vector<std::string> kTakingsHeaders{"Trans.", "Sold", "Returned", "Cash", "Cheque", "Credit",
                                               "Tax",    "Petty cash", "Total"};
// Tells where money starts: after two leading columns and these three counts, at index 5, the
// cash. A count column added to the sums must raise it.
constexpr size_t kCountColumns = 3;  // transactions, sold, returned; the rest is money

std::vector<Param> periodParams(const ReportPeriod& period) { return {period.from, period.to}; }

// The row with its money columns (from the first one given) in two decimals.
std::vector<std::string> withMoney(Row row, size_t firstMoney) {
  // An empty cell is shown as zero; std::stoll would throw on it.
  for (size_t c = firstMoney; c < row.size(); ++c) row[c] = money(row[c].empty() ? 0 : std::stoll(row[c]));
  return row;
}

TextTable takingsTable(std::string title, std::vector<std::string> leading, size_t texts) {
  TextTable table{std::move(title), std::move(leading), {}, {}};
  table.headers.insert(table.headers.end(), kTakingsHeaders.begin(), kTakingsHeaders.end());
  // The alignment is sized after the headers are joined, so that each column has an entry; then
  // the leading text columns are set back to the left.
  table.rightAligned.assign(table.headers.size(), true);
  for (size_t c = 0; c < texts; ++c) table.rightAligned[c] = false;
  return table;
}

std::string dailyTakings(Database& db, const ReportPeriod& period) {
  TextTable table = takingsTable("Takings per day and till", {"Date", "Till"}, 2);
  const std::string sql = std::string("SELECT closed_on, till, ") + kTakingsSums + kInPeriod +
                          " GROUP BY closed_on, till ORDER BY closed_on, till";
  for (Row& row : db.query(sql, periodParams(period))) table.rows.push_back(withMoney(std::move(row), 2 + kCountColumns));
  return formatTable(table);
}

std::string periodTotals(Database& db, const ReportPeriod& period) {
  TextTable table = takingsTable("Totals of the period", {"Days", "Tills"}, 0);
  const std::string sql = std::string("SELECT COUNT(DISTINCT closed_on), COUNT(DISTINCT till), ") + kTakingsSums +
                          kInPeriod;
  // Without GROUP BY the query gives one row even for a period without takings. Its day count is
  // then 0 and the row is dropped, leaving a table without rows.
  for (Row& row : db.query(sql, periodParams(period)))
    if (row[0] != "0") table.rows.push_back(withMoney(std::move(row), 2 + kCountColumns));
  return formatTable(table);
}

std::string salespeople(Database& db, const ReportPeriod& period) {
  // Grouping by till and code keeps the same letter at two tills apart, as it may belong to two
  // people. Returns are not taken off here, unlike in the best sellers.
  TextTable table{"Salespeople", {"Till", "Code", "Salesperson", "Items", "Amount"},
                  {false, false, false, true, true}, {}};
  // The name of the first slot with the code, as the register finds a
  // salesperson by code; a code the till's settings do not hold has none.
  const std::string sql =
      "SELECT till, kind_char, COALESCE((SELECT p.name FROM salespeople p WHERE p.till = j.till AND "
      "p.code = j.kind_char ORDER BY p.slot LIMIT 1), ''), CAST(SUM(quantity) AS BIGINT), "
      "CAST(SUM(line_cents) AS BIGINT) FROM journal j "
      "WHERE kind = 'sale' AND unfinished = 0 AND closed_on >= $1 AND closed_on <= $2 "
      "GROUP BY till, kind_char ORDER BY till, kind_char";
  for (Row& row : db.query(sql, periodParams(period))) table.rows.push_back(withMoney(std::move(row), 4));
  return formatTable(table);
}

std::string bestSellers(Database& db, const ReportPeriod& period) {
  TextTable table{"Best-selling articles", {"Code", "Description", "Sold", "Amount"}, {false, false, true, true}, {}};
  // Returns count with their negative quantity: 2 sold and 1 brought back rank as 1. MIN picks one
  // description where tills differ, and ordering by code settles equal sales, so the cut at ten
  // stays the same from run to run.
  const std::string sql =
      "SELECT code, COALESCE((SELECT MIN(s.description) FROM stock s WHERE s.code = j.code), ''), "
      "CAST(SUM(quantity) AS BIGINT) AS sold, CAST(SUM(line_cents) AS BIGINT) FROM journal j "
      "WHERE kind IN ('sale', 'return') AND unfinished = 0 AND closed_on >= $1 AND closed_on <= $2 "
      "GROUP BY code ORDER BY sold DESC, code LIMIT " + std::to_string(kBestSellers);
  for (Row& row : db.query(sql, periodParams(period))) table.rows.push_back(withMoney(std::move(row), 3));
  return formatTable(table);
}

std::string belowMinimum(Database& db) {
  TextTable table{"Articles below their minimum stock", {"Till", "Code", "Description", "Stock", "Minimum"},
                  {false, false, false, true, true}, {}};
  // The period plays no part, since this is the stock as the tables now hold it. An article
  // exactly at its minimum is not listed.
  const std::string sql =
      "SELECT till, code, description, stock, min_max FROM stock "
      "WHERE kind = 'article' AND stock < min_max ORDER BY till, code, line";
  for (Row& row : db.query(sql)) table.rows.push_back(std::move(row));
  return formatTable(table);
}

}  // namespace

std::string ledgerReport(Database& db, const ReportPeriod& period) {
  return dailyTakings(db, period) + "\n" + periodTotals(db, period) + "\n" + salespeople(db, period) + "\n" +
         bestSellers(db, period) + "\n" + belowMinimum(db);
}

}  // namespace zemlo
