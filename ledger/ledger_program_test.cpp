// zemlo-ledger run as a program: killed part way, several at once, and
// pointed at a server that is not there.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "ledger/testing/ledger_shop_test.h"

// Starts the built program as separate processes and judges them by wait status, error output and
// what the database holds afterwards. A LedgerProcess runs from its constructor on, so several
// made before the first wait overlap, which the test of simultaneous loads relies on. The tests of
// killed and simultaneous loads run once for each database engine.
extern char** environ;

namespace zemlo {
namespace {

// A started zemlo-ledger; its standard error goes to a file.
class LedgerProcess {
 public:
  LedgerProcess(const std::vector<std::string>& words, const std::string& errorFile,
                const std::vector<std::string>& settings = {}) {
    std::vector<std::string> argv{ZEMLO_LEDGER_PROGRAM};
    argv.insert(argv.end(), words.begin(), words.end());
    std::vector<char*> args, env;
    // Pointers are taken once argv has its full size, because growing the vector could move the
    // strings they point into. They need to last until posix_spawn returns.
    for (std::string& word : argv) args.push_back(word.data());
    args.push_back(nullptr);
    for (char** entry = environ; *entry; ++entry) env.push_back(*entry);
    settings_ = settings;
    for (std::string& setting : settings_) env.push_back(setting.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    // Truncating lets a rerun with the same file show its own messages alone.
    posix_spawn_file_actions_addopen(&files, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn returns an error number, 0 meaning success, and does not search PATH, so the
    // first word must be a path to the program.
    started_ = posix_spawn(&pid_, args[0], &files, nullptr, args.data(), env.data()) == 0;
    posix_spawn_file_actions_destroy(&files);
  }
  // The wait status.
  int wait() {
    // A process that did not start gives -1, which cannot pass for the exit status 0. The same
    // comes from a second call, as the child has then been reaped.
    int status = -1;
    if (started_) waitpid(pid_, &status, 0);
    return status;
  }

 private:
  std::vector<std::string> settings_;
  pid_t pid_ = -1;
  bool started_ = false;
};

using ProgramTest = LedgerShopTest;

TEST_P(ProgramTest, ALoadKilledBeforeACommitLeavesWholeArchivesAndTheRerunHoldsEachRecordOnce) {
  const auto archives = sampleArchives(4, 200, 21);
  writeSampleShop(shop_.path(), archives);
  const std::vector<std::string> words{"load", "--till", "T1", "--database", url_, shop_.path().string()};

  // Each archive is expected to have its own commit: killed before the third, the load leaves the
  // records of the first two and no part of another.
  const int killed = LedgerProcess(words, shop_.file("err"), {"ZEMLO_LEDGER_KILL_BEFORE_COMMIT=3"}).wait();
  ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL) << killed;
  EXPECT_EQ(count("SELECT COUNT(*) FROM journal"), archives[0].records + archives[1].records);

  ASSERT_EQ(LedgerProcess(words, shop_.file("err")).wait(), 0) << shop_.read("err");
  int64_t records = 0;
  for (const auto& archive : archives) records += archive.records;
  EXPECT_EQ(count("SELECT COUNT(*) FROM journal"), records);
  // As many distinct pairs of archive and line as records means that the rerun doubled none.
  EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT DISTINCT archive, line FROM journal) AS once"), records);
}

TEST_P(ProgramTest, SeveralTillsLoadingAtOnceNeitherConflictNorDouble) {
  const auto archives = sampleArchives(6, 300, 4);
  writeSampleShop(shop_.path(), archives);
  std::vector<std::unique_ptr<LedgerProcess>> loads;
  // Two tills appear twice, so that two processes compete to load the same archives under the same
  // name; east has no rival.
  for (const std::string till : {"north", "south", "north", "east", "south"}) {
    loads.push_back(std::make_unique<LedgerProcess>(
        std::vector<std::string>{"load", "--till", till, "--database", url_, shop_.path().string()},
        shop_.file("err-" + std::to_string(loads.size()))));
  }
  // Waiting starts after the last process is launched; waiting inside the loop above would run
  // them one by one.
  for (size_t i = 0; i < loads.size(); ++i)
    EXPECT_EQ(loads[i]->wait(), 0) << shop_.read("err-" + std::to_string(i));

  int64_t records = 0;
  for (const auto& archive : archives) records += archive.records;
  // Every till reads the same folder, so each must hold the full number of records once; a doubled
  // load would show twice that.
  EXPECT_EQ(rows("SELECT till, COUNT(*) FROM journal GROUP BY till ORDER BY till"),
            (std::vector<Row>{{"east", std::to_string(records)}, {"north", std::to_string(records)},
                              {"south", std::to_string(records)}}));
  // The shop has 21 stock lines, and a second load of a till must not add to them: 3 * 21 = 63.
  EXPECT_EQ(count("SELECT COUNT(*) FROM stock"), 3 * 21);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProgramTest, testing::Values(Engine::kSqlite, Engine::kPostgres), engineParamName);

TEST(UnreachableServer, TheLoadFailsWithAMessageWithoutThePasswordAndChangesNothing) {
  TemporaryDirectory shop, nowhere;
  writeSampleShop(shop.path(), sampleArchives(1, 20, 1));
  const std::string before = shop.read("RES26Jan.01");
  // libpq takes a host that is an absolute path as the folder of a Unix socket. This one holds no
  // socket, so connecting fails without any network.
  const std::string url = "postgresql://clerk:s3cret-word@/books?host=" + nowhere.path().string();

  const int status = LedgerProcess({"load", "--database", url, shop.path().string()}, nowhere.file("err")).wait();

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kLedgerDatabaseFailed);
  const std::string message = nowhere.read("err");
  EXPECT_NE(message.find("cannot reach postgresql://clerk:***@/books?host="), std::string::npos) << message;
  EXPECT_NE(message.find("the archives stay for the next load"), std::string::npos) << message;
  EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
  // One line break means the whole failure is told in a single line.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_EQ(shop.read("RES26Jan.01"), before);
  // A server that cannot be reached must not make the load fall back to a ledger file in the shop
  // folder.
  EXPECT_FALSE(shop.exists("ledger.db"));
}

}  // namespace
}  // namespace zemlo
