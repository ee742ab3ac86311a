/*
 * Creates, upgrades or checks the ledger's tables, guided by the one version number held in
 * ledger_schema. ensureSchema does all its work in a single transaction, so the tables and the
 * number that describes them appear together or not at all. checkSchema only reads the number and
 * turns each mismatch into a message that says what was found.
 */
#include "schema.h"

namespace zemlo {
namespace {

// The journal's key makes a line that is inserted twice fail instead of counting double. Columns
// that do not apply to a record's kind stay NULL. In the view a return's quantity changes sign, so
// a stored -2 counts as 2 returned, and a day with only unfinished records has no row. The casts
// are there because PostgreSQL sums BIGINT values into NUMERIC.
constexpr const char* kCreateTables = R"(
CREATE TABLE archives (
  till TEXT NOT NULL, archive TEXT NOT NULL, closed_on DATE NOT NULL,
  bytes BIGINT NOT NULL, lines BIGINT NOT NULL, digest TEXT NOT NULL,
  PRIMARY KEY (till, archive));
CREATE TABLE journal (
  till TEXT NOT NULL, archive TEXT NOT NULL, line BIGINT NOT NULL,
  kind TEXT NOT NULL, closed_on DATE NOT NULL, unfinished INTEGER NOT NULL,
  kind_char TEXT NOT NULL, code TEXT, quantity BIGINT,
  wholesale_cents BIGINT, sale_cents BIGINT, unit_cents BIGINT, line_cents BIGINT,
  hour INTEGER, minute INTEGER, started_on DATE,
  cash_cents BIGINT, cheque_cents BIGINT, credit_cents BIGINT, tax_cents BIGINT,
  total_cents BIGINT, received_cents BIGINT, change_cents BIGINT,
  PRIMARY KEY (till, archive, line));
CREATE INDEX journal_by_day ON journal (closed_on, till);
CREATE TABLE stock (
  till TEXT NOT NULL, line BIGINT NOT NULL, kind TEXT NOT NULL, code TEXT NOT NULL,
  description TEXT NOT NULL, wholesale_cents BIGINT NOT NULL, sale_cents BIGINT NOT NULL,
  min_max BIGINT NOT NULL, stock BIGINT NOT NULL, sold_to_date BIGINT NOT NULL,
  PRIMARY KEY (till, line));
CREATE VIEW daily_takings AS
SELECT till, closed_on,
  CAST(SUM(CASE WHEN kind = 'total' THEN 1 ELSE 0 END) AS BIGINT) AS transactions,
  CAST(SUM(CASE WHEN kind = 'sale' THEN quantity ELSE 0 END) AS BIGINT) AS items_sold,
  CAST(SUM(CASE WHEN kind = 'return' THEN -quantity ELSE 0 END) AS BIGINT) AS items_returned,
  CAST(SUM(CASE WHEN kind = 'return' THEN line_cents ELSE 0 END) AS BIGINT) AS returns_cents,
  CAST(SUM(CASE WHEN kind = 'expense' THEN line_cents ELSE 0 END) AS BIGINT) AS petty_cents,
  CAST(SUM(CASE WHEN kind = 'total' THEN cash_cents ELSE 0 END) AS BIGINT) AS cash_cents,
  CAST(SUM(CASE WHEN kind = 'total' THEN cheque_cents ELSE 0 END) AS BIGINT) AS cheque_cents,
  CAST(SUM(CASE WHEN kind = 'total' THEN credit_cents ELSE 0 END) AS BIGINT) AS credit_cents,
  CAST(SUM(CASE WHEN kind = 'total' THEN tax_cents ELSE 0 END) AS BIGINT) AS tax_cents,
  CAST(SUM(CASE WHEN kind = 'total' THEN total_cents ELSE 0 END) AS BIGINT) AS total_cents
FROM journal WHERE unfinished = 0
GROUP BY till, closed_on;
)";

// Version 2 adds each till's five salespeople from its settings, slot by
// slot (the slots not in use share a code, so the slot is the key).
constexpr const char* kCreateSalespeople = R"(
CREATE TABLE salespeople (
  till TEXT NOT NULL, slot INTEGER NOT NULL, code TEXT NOT NULL, name TEXT NOT NULL,
  PRIMARY KEY (till, slot));
)";

constexpr int kFirstVersion = 1;
constexpr const char* kMakeOne = "; zemlo-ledger load makes one";

std::string otherVersion(const std::string& held) {
  return "the database holds ledger schema version " + held + "; this program knows version " +
         std::to_string(kSchemaVersion);
}

}  // namespace

void ensureSchema(Database& db) {
  db.begin();
  try {
    // Taken before the version is looked up, so that on PostgreSQL a second loader waits for the
    // first to commit and then finds its version row instead of creating the tables again.
    db.lock("zemlo-ledger schema");
    db.execute("CREATE TABLE IF NOT EXISTS ledger_schema (version INTEGER NOT NULL)");
    std::vector<Row> rows = db.query("SELECT version FROM ledger_schema");
    // No row means the table is new, so everything is created and the current version is written
    // at once, without passing through version 1.
    if (rows.empty()) {
      db.execute(kCreateTables);
      db.execute(kCreateSalespeople);
      db.query("INSERT INTO ledger_schema (version) VALUES ($1)", {int64_t{kSchemaVersion}});
    } else if (rows.front().front() == std::to_string(kFirstVersion)) {
      // This branch goes from version 1 straight to kSchemaVersion. Whoever raises that constant
      // must add the new step here and to the branch above, and give version 2 a branch of its
      // own.
      db.execute(kCreateSalespeople);
      db.query("UPDATE ledger_schema SET version = $1", {int64_t{kSchemaVersion}});
    } else if (rows.front().front() != std::to_string(kSchemaVersion)) {
      throw DatabaseError(otherVersion(rows.front().front()));
    }
    db.commit();
  } catch (...) {
    // The refusal of an unknown version passes through here too. Both engines can undo CREATE
    // TABLE, so no half-made schema stays behind.
    db.rollback();
    throw;
  }
}

void checkSchema(Database& db) {
  std::vector<Row> rows;
  try {
    rows = db.query("SELECT version FROM ledger_schema");
  } catch (const DatabaseError& error) {
    // A missing table shows only as a failed query, so the engine's own message is kept in case
    // the cause was another one.
    throw DatabaseError(std::string("the database holds no ledger (") + error.what() + ")" + kMakeOne);
  }
  if (rows.empty()) throw DatabaseError(std::string("the database holds no ledger") + kMakeOne);
  const std::string& held = rows.front().front();
  if (held == std::to_string(kFirstVersion))
    throw DatabaseError("the database holds ledger schema version " + held + "; zemlo-ledger load brings it to version " +
                        std::to_string(kSchemaVersion));
  if (held != std::to_string(kSchemaVersion)) throw DatabaseError(otherVersion(held));
}

}  // namespace zemlo
