// Damaged data files in a whole shop, for each program that reads them: a
// directory in a file's place, a disk error, no permission to read, an
// empty file and one holding junk. Each program must stop with its message
// and exit code and leave every file of the shop folder as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <tuple>

#include "balance_sheet.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/stock_file.h"
#include "common/devices/program_runner.h"
#include "common/testing/read_fault.h"
#include "daily_results.h"
#include "finalize_program.h"
#include "finalize_test_support.h"
#include "register/register_program.h"
#include "register/register_test_support.h"
#include "salesperson_results.h"
#include "setup/setup_flow.h"

namespace zemlo {
namespace {

namespace fs = std::filesystem;

// Title, check, printer test, a period close, no printout, the two result
// screens and the finish: a run that reads every file finalize reads.
const std::string kCloseKeys = "   yn   ";
const std::string kDayKeys = "   nn   ";

// Every entry of the folder: a file's bytes, a directory, a link's target.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(entry.path(), dir).string();
    if (entry.is_symlink()) {
      entries[name] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
    } else if (entry.is_directory()) {
      entries[name] = "<directory>";
    } else {
      entries[name] = readTestFile(entry.path());
    }
  }
  return entries;
}

struct Outcome {
  int exitCode = -1;
  std::string message;  // what is printed after the terminal is left
};

struct ProgramRun {
  const char* name;
  ProgramBody body;
};

const ProgramRun kFinalize{"ZEMLO36F", runFinalize};
const ProgramRun kRegister{"ZEMLO36", runRegister};
const ProgramRun kSetup{"ZEMSETUP", runSetup};

Outcome runProgram(ScriptedPlatform& scripted, const ProgramRun& program, const std::string& keys) {
  scripted.terminal.pushKeys(keys);
  Outcome outcome;
  outcome.exitCode =
      runProgramOn(scripted.platform, program.body, [&](const std::string& text) { outcome.message = text; });
  return outcome;
}

// A shop after a period close and a day since: settings, price list, stock
// figures, balance sheet, daily results, salesperson totals, archives, and
// a new day's journal. Made once, copied into each test's folder.
class ShopTemplate {
 public:
  static const fs::path& path() {
    static ShopTemplate shop;
    return shop.folder_.path();
  }

 private:
  ShopTemplate() {
    const fs::path start = fs::current_path();
    folder_.enter();
    writeTestFile(kShopSettingsFile, shopSettingsFile());
    writeTestFile(kPriceListFile, finalizePriceListFile());
    for (const std::string& keys : {kCloseKeys, kDayKeys}) {
      writeSampleJournal();
      ScriptedPlatform scripted;
      scripted.clock.current = DateTime{1995, 2, 3, 14, 5, 0, 0};
      if (runProgram(scripted, kFinalize, keys).exitCode != 0) ADD_FAILURE() << "the shop cannot be made";
    }
    writeSampleJournal();
    fs::current_path(start);
  }
  TemporaryDirectory folder_;
};

class ShopFixture {
 public:
  ShopFixture() {
    fs::copy(ShopTemplate::path(), shop.path(), fs::copy_options::recursive);
    shop.enter();
    scripted.clock.current = DateTime{1995, 2, 3, 14, 5, 0, 0};
  }
  ~ShopFixture() { clearReadFault(); }

  TemporaryDirectory shop;
  ScriptedPlatform scripted;
};

enum class Damage { kDirectory, kDiskError, kNoPermission, kEmpty, kJunk };

struct DamageCase {
  const ProgramRun* program;
  const char* file;
  Damage damage;
  int exitCode;
  std::string message;  // printed after the run; empty for none
  int line = 0;         // a screen line that must hold shown, 0 for none
  std::string shown;
};

// What each file holds as junk: a number that is none, where the program
// reads it.
std::string junk(const std::string& file, const std::string& bytes) {
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = bytes;
    return text.replace(text.find(from), from.size(), to);
  };
  if (file == kShopSettingsFile) return replaced("15.00", "15.x0");
  if (file == kPriceListFile) return replaced("2.40", "2.4x");
  if (file == kStockFile) return replaced(bytes.substr(19, 8), "    many");  // MILK1's stock
  if (file == kSalespersonFile) return replaced("4.14", "4.1x");  // Anne's total
  return bytes + "#    many\r\n";  // DAYBYDAY.EVC and RESULT.EVC
}

void damage(const DamageCase& c) {
  switch (c.damage) {
    case Damage::kDirectory:
      fs::remove(c.file);
      fs::create_directory(c.file);
      break;
    case Damage::kEmpty:
      writeTestFile(c.file, "");
      break;
    case Damage::kJunk:
      writeTestFile(c.file, junk(c.file, readTestFile(c.file)));
      break;
    case Damage::kDiskError:
    case Damage::kNoPermission:
      break;  // set only while the program runs
  }
}

std::string runtimeError(int code, const std::string& file, const std::string& reason) {
  return "Runtime error " + std::to_string(code) + " in " + file + ": " + reason;
}

// The three kinds of a file that is there but cannot be read, for each
// program that reads the file; finalize shows its three required files
// NOT OK on the check screen.
void addUnreadable(std::vector<DamageCase>& cases, const ProgramRun& program, const char* file, int line = 0) {
  const std::string notOk = line ? ">> NOT OK <<" : "";
  cases.push_back({&program, file, Damage::kDirectory, 100,
                   runtimeError(100, file, "it is a directory, not a file"), line, notOk});
  cases.push_back({&program, file, Damage::kDiskError, 100,
                   runtimeError(100, file, "it cannot be read (Input/output error)"), line, notOk});
  cases.push_back({&program, file, Damage::kNoPermission, 5,
                   runtimeError(5, file, "there is no permission to read it"), line, notOk});
}

std::vector<DamageCase> damageCases() {
  std::vector<DamageCase> cases;
  addUnreadable(cases, kFinalize, kShopSettingsFile, 12);
  addUnreadable(cases, kFinalize, kPriceListFile, 15);
  addUnreadable(cases, kFinalize, kJournalFile, 18);
  for (const char* file : {kStockFile, kSalespersonFile, kDayByDayFile, kBalanceFile})
    addUnreadable(cases, kFinalize, file);
  for (const char* file : {kShopSettingsFile, kPriceListFile, kStockFile, kJournalFile})
    addUnreadable(cases, kRegister, file);
  addUnreadable(cases, kSetup, kShopSettingsFile);
  cases.push_back({&kFinalize, kShopSettingsFile, Damage::kEmpty, 0, "", 20,
                   "The file SHOPDATA.EVC is incomplete. Run ZEMSETUP."});
  cases.push_back({&kFinalize, kPriceListFile, Damage::kEmpty, 0, "", 20,
                   "The file PRICELST.EVC is empty, but SOLD.EVC holds stock."});
  cases.push_back({&kRegister, kShopSettingsFile, Damage::kEmpty, 0, "", 10,
                   "The file SHOPDATA.EVC is incomplete. Program stopped."});
  const std::tuple<const ProgramRun*, const char*, const char*> junkCases[] = {
      {&kFinalize, kShopSettingsFile, "SHOPDATA.EVC line 7"},
      {&kFinalize, kPriceListFile, "PRICELST.EVC line 2"},
      {&kFinalize, kJournalFile, "RESULT.EVC line 13"},
      {&kFinalize, kStockFile, "SOLD.EVC line 1"},
      {&kFinalize, kSalespersonFile, "SPERSON.EVC line 2"},
      {&kFinalize, kDayByDayFile, "DAYBYDAY.EVC line 5"},
      {&kRegister, kShopSettingsFile, "SHOPDATA.EVC line 7"},
      {&kRegister, kPriceListFile, "PRICELST.EVC line 2"},
      {&kRegister, kStockFile, "SOLD.EVC line 1"},
      {&kSetup, kShopSettingsFile, "SHOPDATA.EVC line 7"},
  };
  for (const auto& [program, file, where] : junkCases)
    cases.push_back({program, file, Damage::kJunk, 106, std::string("Runtime error 106 in ") + where, 0, ""});
  return cases;
}

void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.program->name << " with " << c.file << " damaged (" << static_cast<int>(c.damage) << ")";
}

class DamagedFileTest : public testing::TestWithParam<DamageCase>, public ShopFixture {};

TEST_P(DamagedFileTest, StopsWithItsMessageAndChangesNothing) {
  const DamageCase& c = GetParam();
  damage(c);
  const std::map<std::string, std::string> before = snapshot(".");
  if (c.damage == Damage::kDiskError) setReadFault(c.file, EIO);
  if (c.damage == Damage::kNoPermission) setReadFault(c.file, EACCES);
  const Outcome outcome = runProgram(scripted, *c.program, kCloseKeys);
  clearReadFault();
  EXPECT_EQ(outcome.exitCode, c.exitCode);
  EXPECT_EQ(outcome.message, c.message);
  if (c.line) {
    EXPECT_NE(scripted.line(c.line).find(c.shown), std::string::npos) << scripted.line(c.line);
  }
  EXPECT_EQ(snapshot("."), before);
}

std::string caseName(const testing::TestParamInfo<DamageCase>& info) {
  static const char* const kDamages[] = {"Directory", "DiskError", "NoPermission", "Empty", "Junk"};
  std::string name = std::string(info.param.program->name) + "_" + info.param.file + "_" +
                     kDamages[static_cast<int>(info.param.damage)];
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachProgramAndFile, DamagedFileTest, testing::ValuesIn(damageCases()), caseName);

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
