#include "sqlite_database.h"

#include <sqlite3.h>

namespace zemlo {
namespace {

constexpr int kBusyMilliseconds = 60'000;
constexpr int kBusyRetryMilliseconds = 20;

std::string insertJournalSql() {
  std::string values;
  for (size_t i = 1; i <= kJournalColumnCount; ++i) values += (i > 1 ? ", ?" : "?") + std::to_string(i);
  return "INSERT INTO journal (" + journalColumnList() + ") VALUES (" + values + ")";
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, bool readOnly) {
  // A reader still opens the file for writing, so that it can take part in
  // the write-ahead log of a loader at work; query_only keeps it from
  // changing anything.
  const int flags = SQLITE_OPEN_READWRITE | (readOnly ? 0 : SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw DatabaseError("cannot open " + file.string() + ": " + reason);
  }
  sqlite3_busy_timeout(db_, kBusyMilliseconds);
  if (readOnly) execute("PRAGMA query_only = ON");
  else useWriteAheadLog();
}

// Switching a new file to write-ahead mode needs it to itself for a moment:
// loaders that open it at the same time get SQLITE_BUSY without the busy
// wait, so the switch is tried again until the wait's time is up.
void SqliteDatabase::useWriteAheadLog() {
  for (int waited = 0;; waited += kBusyRetryMilliseconds) {
    const int rc = sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) break;
    if ((rc & 0xFF) != SQLITE_BUSY || waited >= kBusyMilliseconds) fail("SQLite");
    sqlite3_sleep(kBusyRetryMilliseconds);
  }
  execute("PRAGMA synchronous = NORMAL");
}

SqliteDatabase::~SqliteDatabase() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteDatabase::fail(const std::string& what) const {
  throw DatabaseError(what + ": " + sqlite3_errmsg(db_));
}

void SqliteDatabase::execute(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return;
  const std::string reason = message ? message : "unknown error";
  sqlite3_free(message);
  throw DatabaseError("SQLite: " + reason);
}

sqlite3_stmt* SqliteDatabase::prepared(const std::string& sql) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) {
    sqlite3_reset(found->second);
    sqlite3_clear_bindings(found->second);
    return found->second;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) fail("SQLite");
  statements_.emplace(sql, statement);
  return statement;
}

// Parameters are written $1, $2, ... in the shared statements; SQLite
// numbers named parameters by first appearance, so each is found by name.
void SqliteDatabase::bindAll(sqlite3_stmt* statement, const std::vector<Param>& params, bool byName) {
  for (size_t i = 0; i < params.size(); ++i) {
    const int index = byName ? sqlite3_bind_parameter_index(statement, ("$" + std::to_string(i + 1)).c_str())
                             : static_cast<int>(i + 1);
    if (index == 0) continue;
    int rc = SQLITE_OK;
    if (const auto* number = std::get_if<int64_t>(&params[i])) {
      rc = sqlite3_bind_int64(statement, index, *number);
    } else if (const auto* text = std::get_if<std::string>(&params[i])) {
      rc = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else {
      rc = sqlite3_bind_null(statement, index);
    }
    if (rc != SQLITE_OK) fail("SQLite bind");
  }
}

std::vector<Row> SqliteDatabase::query(const std::string& sql, const std::vector<Param>& params) {
  sqlite3_stmt* statement = prepared(sql);
  bindAll(statement, params, true);
  std::vector<Row> rows;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    Row row(sqlite3_column_count(statement));
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
      const unsigned char* text = sqlite3_column_text(statement, c);
      if (text) row[c] = reinterpret_cast<const char*>(text);
    }
    rows.push_back(std::move(row));
  }
  sqlite3_reset(statement);
  if (rc != SQLITE_DONE) fail("SQLite");
  return rows;
}

void SqliteDatabase::insertJournal(const std::vector<JournalValues>& rows) {
  static const std::string sql = insertJournalSql();
  for (const JournalValues& values : rows) {
    sqlite3_stmt* statement = prepared(sql);
    bindAll(statement, values, false);
    if (sqlite3_step(statement) != SQLITE_DONE) fail("SQLite insert");
  }
}

}  // namespace zemlo
