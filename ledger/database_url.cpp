#include "database_url.h"

#include <regex>

#include "postgres_database.h"
#include "sqlite_database.h"

namespace zemlo {
namespace {

constexpr std::string_view kSqlitePrefix = "sqlite:";

bool isPostgresUrl(std::string_view url) {
  return url.starts_with("postgresql://") || url.starts_with("postgres://");
}

}  // namespace

std::optional<DatabaseChoice> chooseDatabase(const char* option, const char* setting,
                                             const std::filesystem::path& shopFolder) {
  std::string name = option && *option ? option : setting && *setting ? setting : "";
  if (name.empty()) return DatabaseChoice{DatabaseChoice::Engine::kSqlite, (shopFolder / kDefaultDatabaseFile).string()};
  if (name.starts_with(kSqlitePrefix) && name.size() > kSqlitePrefix.size())
    return DatabaseChoice{DatabaseChoice::Engine::kSqlite, name.substr(kSqlitePrefix.size())};
  if (isPostgresUrl(name)) return DatabaseChoice{DatabaseChoice::Engine::kPostgres, name};
  return std::nullopt;
}

std::string redactedDatabaseUrl(const std::string& url) {
  // "scheme://user:secret@host/db": the secret runs from the first colon
  // after the scheme to the last "@" before the query, whatever it holds.
  std::string shown = url;
  const size_t authority = shown.find("://");
  if (authority != std::string::npos) {
    const size_t start = authority + 3;
    const size_t at = shown.rfind('@', shown.find('?'));
    const size_t colon = shown.find(':', start);
    if (at != std::string::npos && at > start && colon < at) shown.replace(colon + 1, at - colon - 1, "***");
  }
  static const std::regex passwordParam(R"(([?&]password=)[^&]*)", std::regex::icase);
  return std::regex_replace(shown, passwordParam, "$1***");
}

std::string describeDatabase(const DatabaseChoice& choice) {
  return choice.engine == DatabaseChoice::Engine::kSqlite ? std::string(kSqlitePrefix) + choice.target
                                                          : redactedDatabaseUrl(choice.target);
}

std::unique_ptr<Database> openDatabase(const DatabaseChoice& choice) {
  if (choice.engine == DatabaseChoice::Engine::kSqlite) return std::make_unique<SqliteDatabase>(choice.target);
  return std::make_unique<PostgresDatabase>(choice.target);
}

}  // namespace zemlo
