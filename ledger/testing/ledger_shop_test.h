// A fixture for the database tests: a shop folder, a fresh database of
// the test's engine in a folder of its own, zemlo-ledger's commands run
// in-process against them, and queries on the result.
#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "ledger/database_url.h"
#include "ledger/ledger_command.h"
#include "ledger/testing/ledger_test_support.h"
#include "ledger/testing/sample_shop.h"

namespace zemlo {

class LedgerShopTest : public testing::TestWithParam<Engine> {
 public:
  // Runs zemlo-ledger with the words, --database added; keeps its output.
  int ledger(std::vector<std::string> words) {
    words.insert(words.begin() + 1, {"--database", url_});
    std::ostringstream out, err;
    const int code = runLedger(words, out, err);
    out_ = out.str();
    err_ = err.str();
    return code;
  }
  int load(const std::string& till = "till-1") { return ledger({"load", "--till", till, shop_.path().string()}); }

  std::vector<Row> rows(const std::string& sql, const std::vector<Param>& params = {}) {
    if (!db_) db_ = openDatabase(*chooseDatabase(url_.c_str(), nullptr, "."));
    return db_->query(sql, params);
  }
  int64_t count(const std::string& sql) { return std::stoll(rows(sql).at(0).at(0)); }

  TemporaryDirectory shop_;
  TemporaryDirectory books_;
  std::string url_ = freshDatabaseUrl(GetParam(), books_);
  std::string out_, err_;
  std::unique_ptr<Database> db_;
};

inline std::string engineParamName(const testing::TestParamInfo<Engine>& info) { return engineName(info.param); }

}  // namespace zemlo
