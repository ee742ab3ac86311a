// The ledger's database on a PostgreSQL server, through libpq.
//
// The connection string is handed to libpq as it is, so its own ways of
// finding a password (PGPASSWORD, ~/.pgpass) work; messages name the
// server only through redactedDatabaseUrl. Journal rows go in with COPY.
// Loaders of the same till are kept apart with transaction-scoped
// advisory locks, so several tills may load into one server at once.
#pragma once

#include <string>

#include "database.h"

struct pg_conn;

namespace zemlo {

class PostgresDatabase : public Database {
 public:
  // Connects. Throws DatabaseError (without the password) when it cannot.
  explicit PostgresDatabase(const std::string& url);
  ~PostgresDatabase() override;
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;

  void execute(const std::string& sql) override;
  std::vector<Row> query(const std::string& sql, const std::vector<Param>& params) override;
  void begin() override { execute("BEGIN"); }
  void commit() override { execute("COMMIT"); }
  void rollback() override { execute("ROLLBACK"); }
  void lock(const std::string& key) override;
  void insertJournal(const std::vector<JournalValues>& rows) override;

 private:
  [[noreturn]] void fail(const std::string& what) const;
  void putCopyData(const std::string& chunk);

  pg_conn* conn_ = nullptr;
};

}  // namespace zemlo
