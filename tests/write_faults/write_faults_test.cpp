// Each program's writes on a disk that fails. A run is made once on a
// sound disk, counting its writes, syncs and renames; then once more for
// each of them with that one failing: a full disk, a disk error on a write
// or a sync, a rename that fails. Every such run must report the failure
// (never a success), and leave each file of the shop folder as it was or as
// the sound run left it: nothing torn, no temporary file left, and a file
// that only grows (the journal, the price list and stock file RECORD
// appends to) holds its old bytes followed by whole lines of the new ones,
// so no finished transaction is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "articles/articles_command.h"
#include "common/console/screen_text.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/stock_file.h"
#include "common/testing/failing_file_system.h"
#include "finalize/finalize_program.h"
#include "finalize/shop_run_support.h"
#include "installer/installer.h"
#include "setup/setup_test_rig.h"

namespace zemlo {
namespace {

namespace fs = std::filesystem;

using Snapshot = std::map<std::string, std::string>;

// One program's run on the shop: returns true iff it reported a failure
// (its runtime error, or its screen saying what was not done).
struct WriteJob {
  const char* name;
  std::function<bool(ShopFixture&)> run;
  std::set<std::string> growing;  // files the run only appends to
  // Files that belong together: after a failure all of them are as they
  // were, or all as the sound run left them. Empty: no such files; "*":
  // the whole folder, for a run that undoes itself.
  std::set<std::string> together = {};
};

// Runs the program on the key groups typed with a pause between them.
// True iff it stopped with runtime error 101, or finalize found no room for
// its archive and said so.
bool failedWithRuntimeError(ShopFixture& shop, const ProgramRun& program, const std::vector<std::string>& keys) {
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    shop.scripted.terminal.pushKeys(keys[i]);
    shop.scripted.terminal.pushGap();
  }
  const Outcome outcome = runProgram(shop.scripted, program, keys.back());
  if (&program == &kFinalize && outcome.exitCode == kArchiveBlockedExitCode) return true;
  return outcome.exitCode == 101 && outcome.message.starts_with("Runtime error 101 in ");
}

// Past the start-up screens, RECORD's jam, a sale of two jams paid in
// cash, and the day end without finalize.
const std::vector<std::string> kRegisterKeys = {
    "  ", "a", "record" "jam\r" "jam, strawberry\r" "1.50\r" "3.20\r" "12\r" "24\r" "y" "n",
    "a", "jam\r" "y" "2\r" "f\r" "c10\r", "dayend n"};

// Every form passed with Enter, the drawer on port 1, and the save.
const std::string kSetupKeys = " " + enters(10) + "N1 " + enters(4) + "N" + enters(5) + "N" + "  " +
                               enters(6) + "N" + enters(6) + "N" + enters(6) + "N" + enters(7) + "N" +
                               enters(6) + "N" + "NNNY" + " ";

const std::string kArticlesCsv =
    "type,code,description,wholesale,sale,min_max,stock\r\n"
    "article,JAM,Jam,1.50,3.20,12,24\r\n"
    "expense,POST,Postage,0,0,0,0\r\n";

bool importFailed(ShopFixture&) {
  TemporaryDirectory spreadsheet;
  spreadsheet.write("articles.csv", kArticlesCsv);
  std::ostringstream out, err;
  return runArticlesCommand({"import", "--replace", spreadsheet.file("articles.csv"), "."}, out, err) == 101;
}

// The shop's files copied into POS; the closing screen says whether all
// of them went.
bool installFailed(ShopFixture& shop) {
  shop.scripted.terminal.pushKeys("\r");
  shop.scripted.terminal.idlePollLimit = 200;
  try {
    runInstaller(shop.scripted.platform, InstallerPaths{".", "POS"});
  } catch (const ScriptExhausted&) {
  }
  return screenText(shop.scripted.console.screen(), 16, 8, 59) ==
         "Z E M L O 3.6  is NOT completely installed in the directory";
}

const WriteJob kJobs[] = {
    {"register", [](ShopFixture& s) { return failedWithRuntimeError(s, kRegister, kRegisterKeys); },
     {kJournalFile, kPriceListFile, kStockFile},
     {kPriceListFile, kStockFile}},
    {"setup", [](ShopFixture& s) { return failedWithRuntimeError(s, kSetup, {kSetupKeys}); }, {}},
    {"finalize_day", [](ShopFixture& s) { return failedWithRuntimeError(s, kFinalize, {kDayKeys}); }, {}, {"*"}},
    {"finalize_close", [](ShopFixture& s) { return failedWithRuntimeError(s, kFinalize, {kCloseKeys}); }, {},
     {"*"}},
    {"articles_import", importFailed, {}, {kPriceListFile, kStockFile}},
    {"installer", installFailed, {}},
};

struct Fault {
  FileOperation operation;
  int systemError;
  const char* name;
};

const Fault kFaults[] = {
    {FileOperation::kWrite, ENOSPC, "full_disk"},
    {FileOperation::kWrite, EIO, "write_error"},
    {FileOperation::kSync, EIO, "sync_error"},
    {FileOperation::kRename, EIO, "rename_error"},
};

void PrintTo(const WriteJob& job, std::ostream* out) { *out << job.name; }
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

// What is wrong with the file after the failed run, or "" when it is as it
// was, as the sound run left it, or (growing) the old bytes followed by
// whole lines of the sound run's.
std::string fault(const std::string& after, const std::string* before, const std::string* sound, bool growing) {
  if ((before && after == *before) || (sound && after == *sound)) return "";
  if (growing && sound && sound->starts_with(after) && after.starts_with(before ? *before : "") &&
      (after.empty() || after.back() == '\n'))
    return "";
  if (!before && !sound) return "is left behind";
  return "is torn or lost: " + std::to_string(after.size()) + " bytes";
}

// The working copy of the price list is left out: each start of the
// register makes it again from the price list.
void expectWholeFiles(const Snapshot& before, const Snapshot& sound, const Snapshot& after, const WriteJob& job) {
  for (const auto& [name, bytes] : after) {
    if (name == kWorkingPriceListFile) continue;
    const auto old = before.find(name), made = sound.find(name);
    const std::string wrong = fault(bytes, old == before.end() ? nullptr : &old->second,
                                    made == sound.end() ? nullptr : &made->second, job.growing.count(name) > 0);
    EXPECT_EQ(wrong, "") << name;
  }
  for (const auto& [name, bytes] : before) {
    if (name != kWorkingPriceListFile) {
      EXPECT_TRUE(after.count(name)) << name << " is lost";
    }
  }
}

void expectTogether(const Snapshot& before, const Snapshot& sound, const Snapshot& after, const WriteJob& job) {
  if (job.together.count("*")) {
    EXPECT_EQ(after, before) << "the run was not undone";
    return;
  }
  auto holds = [&](const Snapshot& state) {
    return std::all_of(job.together.begin(), job.together.end(), [&](const std::string& name) {
      const auto a = after.find(name), s = state.find(name);
      return (a == after.end()) == (s == state.end()) && (a == after.end() || a->second == s->second);
    });
  };
  EXPECT_TRUE(holds(before) || holds(sound)) << "files that belong together are partly old, partly new";
}

// The sound run's folder and how many operations of the fault's kind it made.
std::pair<Snapshot, int> soundRun(const WriteJob& job, FileOperation operation) {
  ShopFixture shop;
  const Snapshot before = snapshot(".");
  FailingFileSystem files;
  FileSystemOverride use(files);
  EXPECT_FALSE(job.run(shop)) << "the sound run failed";
  const Snapshot after = snapshot(".");
  EXPECT_NE(after, before) << "the sound run changed nothing";
  return {after, files.count(operation)};
}

class WriteFaultTest : public testing::TestWithParam<std::tuple<WriteJob, Fault>> {};

TEST_P(WriteFaultTest, EachFailureIsReportedAndLeavesTheFilesWhole) {
  const auto& [job, fault] = GetParam();
  const auto [sound, operations] = soundRun(job, fault.operation);
  EXPECT_GT(operations, 0);
  for (int n = 1; n <= operations; ++n) {
    SCOPED_TRACE("operation " + std::to_string(n) + " of " + std::to_string(operations));
    ShopFixture shop;
    const Snapshot before = snapshot(".");
    FailingFileSystem files;
    files.failAt(fault.operation, n, fault.systemError);
    bool reported = false;
    {
      FileSystemOverride use(files);
      reported = job.run(shop);
    }
    ASSERT_TRUE(files.failed());
    EXPECT_TRUE(reported);
    const Snapshot after = snapshot(".");
    expectWholeFiles(before, sound, after, job);
    expectTogether(before, sound, after, job);
  }
}

INSTANTIATE_TEST_SUITE_P(EachProgram, WriteFaultTest,
                         testing::Combine(testing::ValuesIn(kJobs), testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A journal that cannot be deleted once it is archived (a disk error):
// left in place after its day was counted, it would be counted again by
// the next run. The run stops and is undone instead.
class JournalStays : public FailingFileSystem {
 public:
  int remove(const fs::path& path) override {
    if (path != kJournalFile) return FailingFileSystem::remove(path);
    errno = EIO;
    return -1;
  }
};

TEST(JournalArchiveTest, JournalThatCannotBeDeletedStopsTheRunAndUndoesIt) {
  for (const std::string& keys : {kDayKeys, kCloseKeys}) {
    ShopFixture shop;
    const Snapshot before = snapshot(".");
    JournalStays files;
    FileSystemOverride use(files);
    const Outcome outcome = runProgram(shop.scripted, kFinalize, keys);
    EXPECT_EQ(outcome.exitCode, 101);
    EXPECT_EQ(outcome.message, "Runtime error 101 in RESULT.EVC");
    EXPECT_EQ(snapshot("."), before);
  }
}

}  // namespace
}  // namespace zemlo
