// Which database the ledger uses, and how it is named in messages.
//
// "sqlite:PATH" is an SQLite file; "postgresql://..." (or "postgres://")
// a PostgreSQL server, the URI passed to libpq untouched. The choice comes
// from --database, else ZEMLO_DATABASE, else the SQLite file ledger.db in
// the shop folder, so one till keeps its books with no set-up.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "database.h"

namespace zemlo {

inline constexpr const char* kDatabaseSetting = "ZEMLO_DATABASE";
inline constexpr const char* kDefaultDatabaseFile = "ledger.db";

struct DatabaseChoice {
  enum class Engine { kSqlite, kPostgres };
  Engine engine = Engine::kSqlite;
  std::string target;  // the SQLite file or the PostgreSQL URI
};

// The database named by the option, else by the setting (either may be
// null or empty), else ledger.db in the shop folder. Returns nothing for a
// name that is neither form.
std::optional<DatabaseChoice> chooseDatabase(const char* option, const char* setting,
                                             const std::filesystem::path& shopFolder);

// The URL with any password replaced by "***", fit to be shown.
std::string redactedDatabaseUrl(const std::string& url);
// The choice as messages show it ("sqlite:ledger.db", a redacted URI).
std::string describeDatabase(const DatabaseChoice& choice);

// What a command does with the database: a load writes (and makes an
// SQLite file that is missing); report and chart only read.
enum class DatabaseUse { kLoad, kReadOnly };

// Opens (or connects to) the database. Read-only, an SQLite file must be
// there already and no statement may change it. Throws DatabaseError.
std::unique_ptr<Database> openDatabase(const DatabaseChoice& choice, DatabaseUse use = DatabaseUse::kLoad);

}  // namespace zemlo
