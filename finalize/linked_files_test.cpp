// Data files that are symbolic links, in whole finalize runs: a link to a
// file outside the shop stays a link and the file it leads to gets the new
// figures, also when a run that stopped is undone; a link that leads
// nowhere is refused with its reason and stays.
#include <gtest/gtest.h>

#include <filesystem>

#include "balance_sheet.h"
#include "common/datafiles/stock_file.h"
#include "daily_results.h"
#include "salesperson_results.h"
#include "shop_run_support.h"

namespace zemlo {
namespace {

namespace fs = std::filesystem;

// A data file that is a link to a file outside the shop stays a link, and
// the file it leads to gets what the same run gives a plain file.
class LinkedFileTest : public testing::TestWithParam<std::pair<const char*, std::string>>, public ShopFixture {};

TEST_P(LinkedFileTest, KeepsTheLinkAndItsTargetGetsTheNewFigures) {
  const auto& [file, keys] = GetParam();
  TemporaryDirectory plain, outside;
  fs::copy(".", plain.path(), fs::copy_options::recursive);
  fs::rename(file, outside / file);
  fs::create_symlink(outside / file, file);
  EXPECT_EQ(runProgram(scripted, kFinalize, keys).exitCode, 0);
  {
    ScriptedPlatform reference;
    reference.clock.current = scripted.clock.current;
    fs::current_path(plain.path());
    EXPECT_EQ(runProgram(reference, kFinalize, keys).exitCode, 0);
    fs::current_path(shop.path());
  }
  ASSERT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(fs::read_symlink(file), outside / file);
  EXPECT_EQ(outside.read(file), plain.read(file));
}

INSTANTIATE_TEST_SUITE_P(DataFiles, LinkedFileTest,
                         testing::Values(std::pair{kStockFile, kDayKeys}, std::pair{kStockFile, kCloseKeys},
                                         std::pair{kSalespersonFile, kDayKeys}, std::pair{kDayByDayFile, kDayKeys},
                                         std::pair{kBalanceFile, kCloseKeys}),
                         [](const auto& info) {
                           std::string name = std::string(info.param.first);
                           return name.substr(0, name.find('.')) +
                                  (info.param.second == kCloseKeys ? "_close" : "_day");
                         });

class LinkTest : public testing::Test, public ShopFixture {};

// A run that stops after it rewrote a linked SOLD.EVC puts the old figures
// back where the link leads, and the link stays.
TEST_F(LinkTest, UndoPutsTheOldFiguresBehindTheLink) {
  TemporaryDirectory outside;
  fs::rename(kStockFile, outside / kStockFile);
  fs::create_symlink(outside / kStockFile, kStockFile);
  writeTestFile(kDayByDayFile, junk(kDayByDayFile, readTestFile(kDayByDayFile)));  // read at the close
  const std::map<std::string, std::string> before = snapshot("."), outsideBefore = snapshot(outside.path());
  EXPECT_EQ(runProgram(scripted, kFinalize, kCloseKeys).exitCode, 106);
  EXPECT_EQ(snapshot("."), before);
  EXPECT_EQ(snapshot(outside.path()), outsideBefore);
}

// A link that leads nowhere is refused with its reason before anything
// changes, and stays.
TEST_F(LinkTest, LinkThatLeadsNowhereIsRefusedAndStays) {
  for (const char* file : {kStockFile, kSalespersonFile, kBalanceFile}) {
    SCOPED_TRACE(file);
    ShopFixture f;
    fs::remove(file);
    fs::create_symlink("/nowhere/" + std::string(file), file);
    const std::map<std::string, std::string> before = snapshot(".");
    const Outcome outcome = runProgram(f.scripted, kFinalize, kCloseKeys);
    EXPECT_EQ(outcome.exitCode, 101);
    EXPECT_EQ(outcome.message,
              runtimeError(101, file, "it is a link to /nowhere/" + std::string(file) + ", which does not exist"));
    EXPECT_EQ(snapshot("."), before);
  }
}

}  // namespace
}  // namespace zemlo
