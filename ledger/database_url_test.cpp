#include "database_url.h"

#include <gtest/gtest.h>

namespace zemlo {
namespace {

TEST(DatabaseUrl, APasswordIsNeverShown) {
  const std::pair<const char*, const char*> cases[] = {
      {"postgresql://clerk:s3cret@db.shop/books", "postgresql://clerk:***@db.shop/books"},
      {"postgresql://clerk:p@ss:w/rd@/books?host=/run/pg", "postgresql://clerk:***@/books?host=/run/pg"},
      {"postgres://clerk@/books?host=/run/pg&password=s3cret", "postgres://clerk@/books?host=/run/pg&password=***"},
      {"postgresql://clerk:a?b&password=c@db.shop/books", "postgresql://clerk:***@db.shop/books"},
      {"postgres://clerk@/books?PassWord=s3cret&host=/run/pg", "postgres://clerk@/books?PassWord=***&host=/run/pg"},
      {"postgresql://clerk@db.shop:5433/books", "postgresql://clerk@db.shop:5433/books"},
      {"postgresql:///books", "postgresql:///books"},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(redactedDatabaseUrl(url), shown) << url;
}

TEST(DatabaseUrl, TheOptionWinsOverTheSettingAndNeitherMeansLedgerDbInTheShop) {
  using Engine = DatabaseChoice::Engine;
  auto choice = [](const char* option, const char* setting) {
    auto chosen = chooseDatabase(option, setting, "/shop");
    return chosen ? std::pair{chosen->engine, chosen->target} : std::pair{Engine::kSqlite, std::string("<none>")};
  };
  EXPECT_EQ(choice(nullptr, nullptr), std::pair(Engine::kSqlite, std::string("/shop/ledger.db")));
  EXPECT_EQ(choice("", ""), std::pair(Engine::kSqlite, std::string("/shop/ledger.db")));
  EXPECT_EQ(choice("sqlite:/books/a.db", "sqlite:b.db"), std::pair(Engine::kSqlite, std::string("/books/a.db")));
  EXPECT_EQ(choice(nullptr, "postgresql://u@/db"), std::pair(Engine::kPostgres, std::string("postgresql://u@/db")));
  EXPECT_EQ(choice("mysql://u@h/db", nullptr).second, "<none>");
  EXPECT_EQ(choice("sqlite:", nullptr).second, "<none>");
}

}  // namespace
}  // namespace zemlo
