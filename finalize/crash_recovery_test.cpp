#include "crash_recovery.h"

#include <gtest/gtest.h>

#include "common/base/runtime_error.h"
#include "common/testing/killed_run.h"
#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

const std::vector<std::string> kNames = {"SOLD.EVC", "RESULT.EVC", "DAY95Feb.03"};

class ProtectedRunTest : public ::testing::Test {
 protected:
  ProtectedRunTest() {
    shop.write("SOLD.EVC", "old stock\r\n");
    shop.write("RESULT.EVC", "journal\r\n");
  }
  // What a run does before it is cut short.
  void change() const {
    shop.write("SOLD.EVC", "half-written stock\r\n");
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

}  // namespace
}  // namespace zemlo
