// The ledger's database in an SQLite file, through libsqlite3.
//
// Statements are prepared once and kept for the connection's life. Write
// transactions begin IMMEDIATE, so two loaders of one file take turns
// (each waiting up to a minute) instead of failing half way; the file is
// kept in write-ahead mode so that readers never wait for a loader.
#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zemlo {

class SqliteDatabase : public Database {
 public:
  // Opens the file, creating it when missing. Read-only, a missing file
  // is an error and the connection refuses every change. Throws
  // DatabaseError.
  explicit SqliteDatabase(const std::filesystem::path& file, bool readOnly = false);
  ~SqliteDatabase() override;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  void execute(const std::string& sql) override;
  std::vector<Row> query(const std::string& sql, const std::vector<Param>& params) override;
  void begin() override { execute("BEGIN IMMEDIATE"); }
  void commit() override { execute("COMMIT"); }
  void rollback() override { execute("ROLLBACK"); }
  void lock(const std::string&) override {}  // BEGIN IMMEDIATE already holds the file
  void insertJournal(const std::vector<JournalValues>& rows) override;

 private:
  void useWriteAheadLog();
  sqlite3_stmt* prepared(const std::string& sql);
  void bindAll(sqlite3_stmt* statement, const std::vector<Param>& params, bool byName);
  [[noreturn]] void fail(const std::string& what) const;

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace zemlo
