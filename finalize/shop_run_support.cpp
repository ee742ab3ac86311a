/*
 * Builds one shop folder by running finalize with scripted keys, then gives each ShopFixture a
 * copy of it to work in. The folder is made when the first fixture asks for its path and shared
 * from then on, so tests must change their copy and not the original. runProgram feeds the keys
 * and collects the exit code and message, while snapshot and junk help compare and damage the
 * files.
 */
#include "shop_run_support.h"

#include <gtest/gtest.h>

#include "common/datafiles/journal.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/shop_settings.h"
#include "common/datafiles/stock_file.h"
#include "common/testing/read_fault.h"
#include "finalize_program.h"
#include "finalize_test_support.h"
#include "register/register_program.h"
#include "register/register_test_support.h"
#include "salesperson_results.h"
#include "setup/setup_flow.h"

namespace zemlo {

namespace fs = std::filesystem;

const ProgramRun kFinalize{"ZEMLO36F", runFinalize};
const ProgramRun kRegister{"ZEMLO36", runRegister};
const ProgramRun kSetup{"ZEMSETUP", runSetup};

namespace {

const DateTime kRunTime{1995, 2, 3, 14, 5, 0, 0};

// The shop, made once by two runs of finalize.
class ShopTemplate {
 public:
  static const fs::path& path() {
    static ShopTemplate shop;
    return shop.folder_.path();
  }

 private:
  ShopTemplate() {
    // The building works in the current folder, so the caller's is remembered here and restored at
    // the end.
    const fs::path start = fs::current_path();
    folder_.enter();
    writeTestFile(kShopSettingsFile, shopSettingsFile());
    writeTestFile(kPriceListFile, finalizePriceListFile());
    for (const std::string& keys : {kCloseKeys, kDayKeys}) {
      writeSampleJournal();
      ScriptedPlatform scripted;
      scripted.clock.current = kRunTime;
      // A fatal assertion cannot be used in a constructor, so the failure is recorded and the
      // building goes on.
      if (runProgram(scripted, kFinalize, keys).exitCode != 0) ADD_FAILURE() << "the shop cannot be made";
    }
    // This journal is not run through finalize here; it is the day left for the tests.
    writeSampleJournal();
    fs::current_path(start);
  }
  TemporaryDirectory folder_;
};

}  // namespace

// Every entry of the folder: a file's bytes, a directory, a link's target.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(entry.path(), dir).string();
    // Links are tested first because is_directory follows them and would report a link to a folder
    // as a folder.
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

Outcome runProgram(ScriptedPlatform& scripted, const ProgramRun& program, const std::string& keys) {
  scripted.terminal.pushKeys(keys);
  Outcome outcome;
  outcome.exitCode =
      runProgramOn(scripted.platform, program.body, [&](const std::string& text) { outcome.message = text; });
  return outcome;
}

std::string junk(const std::string& file, const std::string& bytes) {
  // Changes the first occurrence; if the text is not there, replace throws std::out_of_range, so a
  // changed sample file does not go unnoticed. The replacements used below keep the length, so
  // later columns stay in place.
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

std::string runtimeError(int code, const std::string& file, const std::string& reason) {
  return "Runtime error " + std::to_string(code) + " in " + file + ": " + reason;
}

ShopFixture::ShopFixture() {
  fs::copy(ShopTemplate::path(), shop.path(), fs::copy_options::recursive);
  shop.enter();
  scripted.clock.current = kRunTime;
}

ShopFixture::~ShopFixture() { clearReadFault(); }

}  // namespace zemlo
