// The database tests' main: one private PostgreSQL server for the whole
// test process, started before the first test and stopped after the last.
#include <gtest/gtest.h>

#include "ledger/testing/ledger_test_support.h"

namespace zemlo {
namespace {

std::unique_ptr<PrivatePostgres> server;

class ServerEnvironment : public testing::Environment {
 public:
  void SetUp() override { server = std::make_unique<PrivatePostgres>(); }
  void TearDown() override { server.reset(); }
};

}  // namespace

PrivatePostgres& testServer() { return *server; }

}  // namespace zemlo

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new zemlo::ServerEnvironment);
  return RUN_ALL_TESTS();
}
