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
#include "common/datafiles/shop_settings.h"
#include "common/datafiles/stock_file.h"
#include "common/testing/read_fault.h"
#include "daily_results.h"
#include "salesperson_results.h"
#include "shop_run_support.h"

namespace zemlo {
namespace {

namespace fs = std::filesystem;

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

}  // namespace
}  // namespace zemlo
