#include "crash_recovery.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/base/runtime_error.h"
#include "common/datafiles/atomic_file.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/line_append.h"
#include "common/datafiles/stock_file.h"
#include "common/testing/failing_file_system.h"
#include "common/testing/killed_run.h"
#include "common/testing/temp_directory.h"
#include "daily_results.h"
#include "salesperson_results.h"

namespace zemlo {
namespace {

namespace fs = std::filesystem;

const std::vector<RunFile> kNames = {
    {"SOLD.EVC", KeptAs::kSecondName}, {"RESULT.EVC", KeptAs::kSecondName}, {"DAY95Feb.03", KeptAs::kSecondName}};

class ProtectedRunTest : public ::testing::Test {
 protected:
  ProtectedRunTest() {
    shop.write("SOLD.EVC", "old stock\r\n");
    shop.write("RESULT.EVC", "journal\r\n");
  }
  // What a run does before it is cut short.
  void change() const {
    replaceFileWhole(shop / "SOLD.EVC", "half-written stock\r\n");
    shop.write("DAY95Feb.03", "period\r\n");
    std::filesystem::remove(shop / "RESULT.EVC");
    shop.write("SOLD.EVC.tmp~", "torn");
  }
  // A run that changes the files and is killed: its marker and copies stay.
  void killedRun() const {
    leaveKilledRun(kNames, shop.path(), [this] { change(); });
  }
  void expectAsBefore() const {
    EXPECT_EQ(shop.read("SOLD.EVC"), "old stock\r\n");
    EXPECT_EQ(shop.read("RESULT.EVC"), "journal\r\n");
    EXPECT_FALSE(shop.exists("DAY95Feb.03"));
    EXPECT_FALSE(shop.exists("SOLD.EVC.tmp~"));
    EXPECT_FALSE(shop.exists(kRunMarkerFile));
    EXPECT_FALSE(shop.exists(kRunBackupFolder));
  }
  TemporaryDirectory shop;
};

TEST_F(ProtectedRunTest, AnErrorMidRunPutsEveryFileBack) {
  try {
    ProtectedRun run(kNames, shop.path());
    change();
    throw RuntimeError(RuntimeError::kBadNumber, "SOLD.EVC", 3);
  } catch (const RuntimeError&) {
  }
  expectAsBefore();
}

TEST_F(ProtectedRunTest, TheNextStartPutsBackWhatAKilledRunLeft) {
  killedRun();
  EXPECT_TRUE(recoverInterruptedRun(shop.path()));
  expectAsBefore();
  EXPECT_FALSE(recoverInterruptedRun(shop.path()));
}

// The register ran before finalize did again: its new journal follows the old one.
TEST_F(ProtectedRunTest, ANewJournalSinceTheKilledRunFollowsTheOldOne) {
  killedRun();
  shop.write("RESULT.EVC", "next day\r\n");
  EXPECT_TRUE(recoverInterruptedRun(shop.path()));
  EXPECT_EQ(shop.read("RESULT.EVC"), "journal\r\nnext day\r\n");
  EXPECT_EQ(shop.read("SOLD.EVC"), "old stock\r\n");
}

// An old journal ending in an end-of-file mark: the new day's lines go
// before it, where finalize reads them; a journal that holds the old lines
// before the mark already is left alone.
TEST_F(ProtectedRunTest, ANewJournalGoesBeforeTheOldJournalsEndOfFileMark) {
  shop.write("RESULT.EVC", "journal\r\n\x1a");
  killedRun();
  shop.write("RESULT.EVC", "next day\r\n");
  EXPECT_TRUE(recoverInterruptedRun(shop.path()));
  EXPECT_EQ(shop.read("RESULT.EVC"), "journal\r\nnext day\r\n\x1a");
  killedRun();
  shop.write("RESULT.EVC", "journal\r\nnext day\r\nmore\r\n\x1a");
  EXPECT_TRUE(recoverInterruptedRun(shop.path()));
  EXPECT_EQ(shop.read("RESULT.EVC"), "journal\r\nnext day\r\nmore\r\n\x1a");
}

TEST_F(ProtectedRunTest, AFinishedRunKeepsItsChangesAndLeavesNoCopies) {
  {
    ProtectedRun run(kNames, shop.path());
    change();
    run.finish();
  }
  EXPECT_FALSE(recoverInterruptedRun(shop.path()));
  EXPECT_EQ(shop.read("SOLD.EVC"), "half-written stock\r\n");
  EXPECT_FALSE(shop.exists("RESULT.EVC"));
  EXPECT_FALSE(shop.exists(kRunMarkerFile));
  EXPECT_FALSE(shop.exists(kRunBackupFolder));
}

// A damaged or planted marker may name paths: only files of the shop folder
// are put back or deleted, and the run's own lines are still undone.
TEST_F(ProtectedRunTest, AMarkerNamingPathsTouchesNothingOutsideTheShop) {
  TemporaryDirectory outside;
  outside.write("KEEP.EVC", "kept");
  killedRun();
  shop.write(kRunMarkerFile, shop.read(kRunMarkerFile) + "-" + outside.file("KEEP.EVC") + "\r\n-../KEEP.EVC\r\n+../" +
                                 outside.path().filename().string() + "/KEEP.EVC\r\n-..\r\n");
  EXPECT_TRUE(recoverInterruptedRun(shop.path()));
  expectAsBefore();
  EXPECT_EQ(outside.read("KEEP.EVC"), "kept");
}

// A file system that makes no second names, as some removable disks.
class NoSecondNames : public FailingFileSystem {
 public:
  int link(const fs::path&, const fs::path&) override {
    errno = EPERM;
    return -1;
  }
};

// The files of a real run, each changed the way the run changes it, on a
// file system with second names (true) and without.
class RunFilesTest : public testing::TestWithParam<bool> {
 protected:
  const FinalizeDate date{3, 2, 1995};
  TemporaryDirectory shop;
};

TEST_P(RunFilesTest, EachComesBackAfterAKillHoweverTheRunChangedIt) {
  const bool secondNames = GetParam();
  const std::vector<std::pair<std::string, std::string>> old = {
      {kDayByDayFile, "old days\r\n"}, {kStockFile, "old stock\r\n"},
      {kSalespersonFile, "old tallies\r\n"}, {kJournalFile, "journal\r\n"}};
  for (const auto& [name, bytes] : old) shop.write(name, bytes);
  NoSecondNames noSecondNames;
  std::optional<FileSystemOverride> use;
  if (!secondNames) use.emplace(noSecondNames);
  leaveKilledRun(filesChangedByRun(date), shop.path(), [&] {
    // A long SOLD.EVC is not copied where a second name can keep it.
    EXPECT_EQ(fs::equivalent(shop / kRunBackupFolder / kStockFile, shop / kStockFile), secondNames);
    appendLinesOnNewLine(shop / kDayByDayFile, "today\r\n");  // in place
    writeFileAtomically(shop / kStockFile, "new stock\r\n");
    writeFileAtomically(shop / kSalespersonFile, "new tallies\r\n");
    writeFileAtomically(shop / datedFileName("RES", date), "journal\r\n");
    removeFile(shop / kJournalFile);
  });
  EXPECT_TRUE(recoverInterruptedRun(shop.path()));
  for (const auto& [name, bytes] : old) EXPECT_EQ(shop.read(name), bytes) << name;
  EXPECT_FALSE(shop.exists(datedFileName("RES", date)));
  EXPECT_FALSE(shop.exists(kRunBackupFolder));
}

INSTANTIATE_TEST_SUITE_P(FileSystems, RunFilesTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "WithSecondNames" : "WithoutSecondNames"; });

}  // namespace
}  // namespace zemlo
