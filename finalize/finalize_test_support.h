// Shared pieces of finalize's tests: a scripted platform with a
// FinalizeState over it, run inside a fresh shop folder, and literal files.
#pragma once

#include <functional>
#include <string>

#include "common/devices/scripted_platform.h"
#include "common/testing/temp_directory.h"
#include "finalize_state.h"

namespace zemlo {

// SHOPDATA.EVC: salespeople A (Anne) and B (Ben), three unused slots
// (character 255), tax 15, low stock 10.
std::string finalizeSettingsFile();
// PRICELST.EVC with MILK1, BREAD and the expense CLEAN.
std::string finalizePriceListFile();

// Writes RESULT.EVC in the current folder with the register's own journal
// writers: a start at 9:00, a sale by Anne (2 MILK1, 1 BREAD at 10 %
// discount), a return of the BREAD, a second start at 13:30, a sale by Ben
// (3 MILK1, by cheque) and petty cash of 12.50 and 7.50.
void writeSampleJournal();

// The runtime error the call throws, as "Runtime error N in FILE line L";
// "no error" when it returns.
std::string runtimeErrorOf(const std::function<void()>& call);

class FinalizeFixture {
 public:
  // Enters a fresh folder; the clock stands at 14:05 on 3 February 1995.
  FinalizeFixture();
  void writeFile(const std::string& name, const std::string& bytes) const { directory.write(name, bytes); }
  std::string readFile(const std::string& name) const { return directory.read(name); }
  bool exists(const std::string& name) const { return directory.exists(name); }
  // Writes SHOPDATA.EVC and reads it into the state with the date set.
  void loadShop();
  // The screen text of columns column..column+length-1 of a line.
  std::string text(int column, int line, int length) const;
  // The colour attribute of one cell.
  uint8_t attribute(int column, int line) const;

  TemporaryDirectory directory;
  ScriptedPlatform scripted;
  FinalizeState state{scripted.platform};
};

}  // namespace zemlo
