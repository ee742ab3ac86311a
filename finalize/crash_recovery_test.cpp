#include "crash_recovery.h"

#include <gtest/gtest.h>

#include "common/datafiles/runtime_error.h"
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
  {
    ProtectedRun run(kNames, shop.path());
    change();
    // A kill leaves no chance to undo: the marker and the copies stay.
    std::filesystem::copy(shop / kRunMarkerFile, shop / "kept.run");
    std::filesystem::copy(shop / kRunBackupFolder, shop / "kept.bak", std::filesystem::copy_options::recursive);
    run.finish();
  }
  std::filesystem::rename(shop / "kept.run", shop / kRunMarkerFile);
  std::filesystem::rename(shop / "kept.bak", shop / kRunBackupFolder);
  EXPECT_TRUE(recoverInterruptedRun(shop.path()));
  expectAsBefore();
  EXPECT_FALSE(recoverInterruptedRun(shop.path()));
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

}  // namespace
}  // namespace zemlo
