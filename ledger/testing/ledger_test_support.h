// What the ledger's database tests share: the engine a test runs on, a
// fresh empty database of either engine, and the private PostgreSQL
// server of the test process (database_test_main.cpp starts it once).
#pragma once

#include <memory>
#include <string>

#include "common/testing/temp_directory.h"
#include "ledger/database.h"
#include "ledger/testing/private_postgres.h"

namespace zemlo {

enum class Engine { kSqlite, kPostgres };

// The server of this test process.
PrivatePostgres& testServer();

// The --database text of a new empty database: an SQLite file in the
// folder, or a new database on the test server.
inline std::string freshDatabaseUrl(Engine engine, const TemporaryDirectory& folder) {
  return engine == Engine::kSqlite ? "sqlite:" + folder.file("books.db") : testServer().newDatabase();
}

inline std::string engineName(Engine engine) { return engine == Engine::kSqlite ? "SQLite" : "PostgreSQL"; }

}  // namespace zemlo
