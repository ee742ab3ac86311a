/*
 * Runs whole loads on small shop folders, once with SQLite and once with PostgreSQL, and checks
 * what the database then holds. A test writes its files into shop_, calls load, and reads the
 * tables and the view through rows and count. The expected figures come from the helper that made
 * the archives or are written out by hand. Tests of a repeated load change the folder between two
 * loads into the same database.
 */
#include "shop_loader.h"

#include <gtest/gtest.h>

#include <map>

#include "common/datafiles/journal.h"
#include "ledger/testing/ledger_shop_test.h"

namespace zemlo {
namespace {

namespace fs = std::filesystem;

using LoadTest = LedgerShopTest;

// Maps each file name to its contents, so a single comparison shows a file that was added, removed
// or altered, whatever order the directory is listed in.
std::map<std::string, std::string> folderBytes(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename()] = readTestFile(entry.path());
  return files;
}

DayFigures figuresOf(const Row& row) {
  // Columns 0 and 1 are the till and the date. Columns 2 to 11 fill DayFigures by position, so the
  // SELECT in dailyTakings must keep the order of its fields.
  auto n = [&](size_t i) { return std::stoll(row.at(i)); };
  return {n(2), n(3), n(4), n(5), n(6), n(7), n(8), n(9), n(10), n(11)};
}

std::vector<DayFigures> dailyTakings(LoadTest& test) {
  std::vector<DayFigures> days;
  for (const Row& row : test.rows("SELECT till, closed_on, transactions, items_sold, items_returned, returns_cents, "
                                  "petty_cents, cash_cents, cheque_cents, credit_cents, tax_cents, total_cents "
                                  "FROM daily_takings ORDER BY closed_on"))
    days.push_back(figuresOf(row));
  return days;
}

// Needed where two closings share a date, because the view shows them as one row.
DayFigures operator+(DayFigures a, const DayFigures& b) {
  a.transactions += b.transactions, a.itemsSold += b.itemsSold, a.itemsReturned += b.itemsReturned;
  a.returnsCents += b.returnsCents, a.pettyCents += b.pettyCents, a.cashCents += b.cashCents;
  a.chequeCents += b.chequeCents, a.creditCents += b.creditCents, a.taxCents += b.taxCents;
  a.totalCents += b.totalCents;
  return a;
}

TEST_P(LoadTest, DailyTakingsAreTheSumsOfTheArchivesAndTheShopFilesStayAsTheyWere) {
  const auto archives = sampleArchives(3, 80, 7);
  writeSampleShop(shop_.path(), archives);
  // Taken before the load, so that anything the loader writes, renames or leaves in the folder
  // shows up as a difference.
  const auto before = folderBytes(shop_.path());

  ASSERT_EQ(load(), 0) << err_;

  EXPECT_EQ(folderBytes(shop_.path()), before);
  std::vector<DayFigures> expected;
  int64_t records = 0;
  for (const auto& archive : archives) expected.push_back(archive.figures), records += archive.records;
  // The sample archives have different dates and there is one till, so the view gives one row per
  // archive, in the same order.
  EXPECT_EQ(dailyTakings(*this), expected);
  EXPECT_EQ(count("SELECT COUNT(*) FROM journal"), records);
  EXPECT_EQ(rows("SELECT DISTINCT till, closed_on FROM journal ORDER BY closed_on").at(0), (Row{"till-1", "2026-01-01"}));
  EXPECT_NE(out_.find("3 archives loaded (" + std::to_string(records) + " records)"), std::string::npos) << out_;
}

TEST_P(LoadTest, ARecordIsStoredFieldByField) {
  // One record of each kind, with values that differ enough for a swapped column to show: 2 chairs
  // at 22.50 make 45.00, paid with 40.00 in cash and 5.00 by cheque.
  shop_.write("RES26Mar.02", archiveText({formatJournalStart({2, 3, 2026, 8, 5}),
                                   formatJournalItem({'B', "CHAIR ", 2, Amount::fromCents(1000), Amount::fromCents(2500),
                                                      Amount::fromCents(2250), Amount::fromCents(4500), 9, 7}),
                                   formatJournalTotal({Amount::fromCents(4000), Amount::fromCents(500), {},
                                                       Amount::fromCents(409), Amount::fromCents(4500),
                                                       Amount::fromCents(5000), Amount::fromCents(1000)})}));
  ASSERT_EQ(load(), 0) << err_;
  const std::string columns =
      "SELECT line, kind, closed_on, kind_char, code, quantity, wholesale_cents, sale_cents, unit_cents, line_cents, "
      "hour, minute, started_on, cash_cents, cheque_cents, credit_cents, tax_cents, total_cents, received_cents, "
      "change_cents, unfinished FROM journal ORDER BY line";
  // An empty string is NULL, a column that does not apply to the kind, while "0" is an amount that
  // was given as zero, such as the credit of the total. The code loses its trailing space. The day
  // closed comes from the file name, and the day started from the start record.
  EXPECT_EQ(rows(columns), (std::vector<Row>{
      {"1", "start", "2026-03-02", "*", "", "", "", "", "", "", "8", "5", "2026-03-02", "", "", "", "", "", "", "", "0"},
      {"2", "sale", "2026-03-02", "B", "CHAIR", "2", "1000", "2500", "2250", "4500", "9", "7", "", "", "", "", "", "", "", "", "0"},
      {"3", "total", "2026-03-02", "#", "", "", "", "", "", "", "", "", "", "4000", "500", "0", "409", "4500", "5000", "1000", "0"}}));
}

TEST_P(LoadTest, ASecondLoadAddsNothing) {
  writeSampleShop(shop_.path(), sampleArchives(2, 50, 3));
  ASSERT_EQ(load(), 0) << err_;
  const int64_t loaded = count("SELECT COUNT(*) FROM journal");
  ASSERT_EQ(load(), 0) << err_;
  EXPECT_EQ(count("SELECT COUNT(*) FROM journal"), loaded);
  // The archives are read and compared again, but one that adds no records does not count as
  // loaded.
  EXPECT_NE(out_.find("0 archives loaded (0 records)"), std::string::npos) << out_;
}

TEST_P(LoadTest, AGrownArchiveAddsOnlyItsNewRecords) {
  auto archives = sampleArchives(1, 40, 5);
  writeSampleShop(shop_.path(), archives);
  ASSERT_EQ(load(), 0) << err_;
  const auto later = sampleArchives(1, 30, 99).front();  // a second finalize of the same date appends
  shop_.write(archives[0].name, archives[0].bytes + later.bytes);

  ASSERT_EQ(load(), 0) << err_;

  EXPECT_NE(out_.find("1 archive loaded (" + std::to_string(later.records) + " records)"), std::string::npos) << out_;
  // If the distinct line numbers and the highest one both equal the number of records, the
  // numbering ran on from the first load without a gap or a restart at 1.
  EXPECT_EQ(count("SELECT COUNT(DISTINCT line) FROM journal"), archives[0].records + later.records);
  EXPECT_EQ(count("SELECT MAX(line) FROM journal"), archives[0].records + later.records);
  EXPECT_EQ(dailyTakings(*this), (std::vector<DayFigures>{archives[0].figures + later.figures}));
}

TEST_P(LoadTest, AnArchiveChangedSinceItWasLoadedIsRefusedWhole) {
  auto archives = sampleArchives(1, 40, 5);
  writeSampleShop(shop_.path(), archives);
  ASSERT_EQ(load(), 0) << err_;
  // The archive has also grown, so its length alone would look like an ordinary second closing;
  // only the digest can tell that the loaded part is different.
  std::string changed = archives[0].bytes + sampleArchives(1, 20, 8).front().bytes;
  // Flipping the lowest bit turns a digit into its neighbour, 4 into 5 or 5 into 4. The line can
  // still be parsed, so the refusal must come from the comparison and not from a damaged line.
  changed[changed.find("# Total*") + 12] ^= 1;  // a digit of the first total
  shop_.write(archives[0].name, changed);
  // The archive of the following day, new to the database, which shows that a refusal does not
  // stop the ones after it.
  const auto next = sampleArchives(2, 30, 11).back();
  shop_.write(next.name, next.bytes);

  EXPECT_EQ(load(), kLedgerRefused);

  EXPECT_NE(err_.find("RES26Jan.01: lines loaded before have changed"), std::string::npos) << err_;
  // The records of the first load stay, and none of the appended ones join them.
  EXPECT_EQ(count("SELECT COUNT(*) FROM journal WHERE archive = 'RES26Jan.01'"), archives[0].records);
  EXPECT_EQ(count("SELECT COUNT(*) FROM journal WHERE archive = 'RES26Jan.02'"), next.records);
}

TEST_P(LoadTest, ADamagedLineIsReportedAndOnlyItsArchiveIsLeftOut) {
  auto archives = sampleArchives(3, 30, 2);
  std::string& damaged = archives[1].bytes;
  // Passing four line ends leads to the start of the fifth line, the one that the message has to
  // name.
  const size_t fifth = [&] { size_t at = 0; for (int i = 0; i < 4; ++i) at = damaged.find('\n', at) + 1; return at; }();
  // The search starts 9 characters into the line, and one digit becomes a letter, so the length
  // and the line count stay the same.
  damaged.replace(damaged.find_first_of("0123456789", fifth + 9), 1, "x");
  writeSampleShop(shop_.path(), archives);

  EXPECT_EQ(load(), kLedgerRefused);

  EXPECT_NE(err_.find("Runtime error 106 in RES26Jan.02 line 5"), std::string::npos) << err_;
  // The four good lines before the damage are left out as well, since an archive goes in whole or
  // not at all.
  EXPECT_EQ(count("SELECT COUNT(*) FROM journal WHERE archive = 'RES26Jan.02'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM journal"), archives[0].records + archives[2].records);
}

TEST_P(LoadTest, ATransactionThatNeverEndedIsKeptMarkedAndCountsNowhere) {
  const std::string item = formatJournalItem({'A', "CHAIR ", 3, {}, Amount::fromCents(100), Amount::fromCents(100),
                                              Amount::fromCents(300), 9, 0});
  const std::string total = formatJournalTotal({Amount::fromCents(300), {}, {}, {}, Amount::fromCents(300), {}, {}});
  const std::string start = formatJournalStart({5, 1, 2026, 8, 0});
  shop_.write("RES26Jan.05", archiveText({start, item, start, item, total, item}));

  ASSERT_EQ(load(), 0) << err_;

  EXPECT_EQ(rows("SELECT line FROM journal WHERE unfinished = 1 ORDER BY line"), (std::vector<Row>{{"2"}, {"6"}}));
  EXPECT_EQ(rows("SELECT transactions, items_sold, total_cents FROM daily_takings"), (std::vector<Row>{{"1", "3", "300"}}));
}

TEST_P(LoadTest, TheStockIsThePriceListWithTheStockFilesFigures) {
  writeSampleShop(shop_.path(), {});
  ASSERT_EQ(load(), 0) << err_;
  ASSERT_EQ(load(), 0) << err_;  // replaced, not added to
  EXPECT_EQ(rows("SELECT kind, description, wholesale_cents, sale_cents, min_max, stock, sold_to_date FROM stock "
                 "WHERE code = 'A00003'"),
            (std::vector<Row>{{"article", "Article number 3", "217", "435", "13", "11", "0"}}));
  // Still 21 after two loads; adding instead of replacing would have failed on the key or given
  // more rows.
  EXPECT_EQ(count("SELECT COUNT(*) FROM stock"), 21);
}

// The names are the settings' of the last load; settings that cannot be
// read are named, keep the names loaded before and hold back no archive.
TEST_P(LoadTest, TheSalespeopleAreTheSettingsOfTheLastLoadThatCouldReadThem) {
  writeSampleShop(shop_.path(), sampleArchives(1, 20, 2));
  // Each line is a one-character code and a name padded to 9 characters, 12 bytes with its line
  // end. The last three slots share the code X and have names that come out empty, so only the
  // slot number tells them apart.
  const std::string names = "AAnne     \r\nBBen      \r\nX\xFF        \r\nX\xFF        \r\nX\xFF        \r\n";
  shop_.write("SHOPDATA.EVC", names + "SERIAL0\r\n$  R 40 3 10 15.00 5.00 10.00 15.00\r\n");
  ASSERT_EQ(load(), 0) << err_;
  const std::vector<Row> loaded{{"1", "A", "Anne"}, {"2", "B", "Ben"}, {"3", "X", ""}, {"4", "X", ""}, {"5", "X", ""}};
  EXPECT_EQ(rows("SELECT slot, code, name FROM salespeople ORDER BY slot"), loaded);

  shop_.write("SHOPDATA.EVC", "AAlex     \r\n" + names.substr(12) + "SERIAL0\r\n$  R forty 3 10 15.00\r\n");
  shop_.write("RES26Jan.09", archiveText({formatJournalStart({9, 1, 2026, 8, 0})}));
  EXPECT_EQ(load(), kLedgerRefused);
  EXPECT_NE(err_.find("Runtime error 106 in SHOPDATA.EVC line 7: the salespeople's names are not loaded"),
            std::string::npos) << err_;
  EXPECT_EQ(rows("SELECT slot, code, name FROM salespeople ORDER BY slot"), loaded);
  // The new archive holds a single start record, and it is loaded although the settings were
  // refused.
  EXPECT_EQ(count("SELECT COUNT(*) FROM journal WHERE archive = 'RES26Jan.09'"), 1);
}

// Each test runs once per engine, so a statement that only one of them accepts, or answers in
// another form, fails here.
INSTANTIATE_TEST_SUITE_P(Engines, LoadTest, testing::Values(Engine::kSqlite, Engine::kPostgres), engineParamName);

}  // namespace
}  // namespace zemlo
