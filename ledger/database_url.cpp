#include "database_url.h"

#include <algorithm>
#include <cctype>

#include "postgres_database.h"
#include "sqlite_database.h"

namespace zemlo {
namespace {

constexpr std::string_view kSqlitePrefix = "sqlite:";

// True iff the text at pos starts with the word, in any case.
bool startsWithAnyCase(std::string_view text, size_t pos, std::string_view word) {
  if (text.size() - pos < word.size()) return false;
  return std::equal(word.begin(), word.end(), text.begin() + static_cast<long>(pos),
                    [](char w, char t) { return std::tolower(static_cast<unsigned char>(t)) == w; });
}

// Every "password=" parameter of the query shows its value as "***".
void redactPasswordParameters(std::string& url) {
  constexpr std::string_view kKey = "password=";
  for (size_t pos = url.find('?'); pos != std::string::npos; pos = url.find('&', pos + 1)) {
    if (!startsWithAnyCase(url, pos + 1, kKey)) continue;
    const size_t value = pos + 1 + kKey.size();
    const size_t end = std::min(url.find('&', value), url.size());
    url.replace(value, end - value, "***");
  }
}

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
  // after the scheme to the last "@", whatever it holds ("?", "/" and "@"
  // included): showing too little is harmless, showing a secret is not.
  std::string shown = url;
  const size_t authority = shown.find("://");
  if (authority != std::string::npos) {
    const size_t start = authority + 3;
    const size_t at = shown.rfind('@');
    const size_t colon = shown.find(':', start);
    if (at != std::string::npos && at > start && colon < at) shown.replace(colon + 1, at - colon - 1, "***");
  }
  redactPasswordParameters(shown);
  return shown;
}

std::string describeDatabase(const DatabaseChoice& choice) {
  return choice.engine == DatabaseChoice::Engine::kSqlite ? std::string(kSqlitePrefix) + choice.target
                                                          : redactedDatabaseUrl(choice.target);
}

std::unique_ptr<Database> openDatabase(const DatabaseChoice& choice, DatabaseUse use) {
  if (choice.engine == DatabaseChoice::Engine::kSqlite)
    return std::make_unique<SqliteDatabase>(choice.target, use == DatabaseUse::kReadOnly);
  return std::make_unique<PostgresDatabase>(choice.target);
}

}  // namespace zemlo
