// Shared pieces of the register's tests: a scripted platform with a
// RegisterState over it, run inside a fresh directory, and literal data
// files.
#pragma once

#include <string>

#include "common/devices/scripted_platform.h"
#include "common/testing/temp_directory.h"
#include "register_state.h"

namespace zemlo {

// SHOPDATA.EVC: salespeople A (Anne) and B (Ben), drawer port as given,
// sign "$ ", rounding R, docket 40, the given push-out lines, low stock 10,
// tax 15 and discounts 5, 10, 15.
std::string shopSettingsFile(const std::string& drawerPort = "SERIAL0", int pushOutLines = 3,
                             const std::string& taxRate = "15.00");
// PRICELST.EVC with MILK1 and the expense CLEAN.
std::string priceListFile();

// A test inside its own directory with a scripted platform and a state.
class RegisterFixture {
 public:
  RegisterFixture();
  void writeFile(const std::string& name, const std::string& bytes) const;
  std::string readFile(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Reads the settings written to SHOPDATA.EVC into the state.
  void readSettingsIntoState();
  // The screen text of columns column..column+length-1 of a line.
  std::string text(int column, int line, int length) const;

  TemporaryDirectory directory;
  ScriptedPlatform scripted;
  RegisterState state{scripted.platform};
};

}  // namespace zemlo
