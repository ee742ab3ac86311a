// Shared pieces of the tests that run whole programs of the suite on one
// shop folder: a shop after a period close and a day since (settings,
// price list, stock figures, balance sheet, daily results, salesperson
// totals, archives and a new day's journal), copied into each test's own
// folder, the programs to run on it, and a snapshot of every entry of a
// folder to compare before and after.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "common/devices/program_runner.h"
#include "common/devices/scripted_platform.h"
#include "common/testing/temp_directory.h"

namespace zemlo {

// Title, check, printer test, the rename answer, no printout, the two
// result screens and the finish. A period close reads every file finalize
// reads.
inline const std::string kCloseKeys = "   yn   ";
inline const std::string kDayKeys = "   nn   ";

// Every entry of the folder by its relative name: a file's bytes,
// "<directory>", or "<link to TARGET>".
std::map<std::string, std::string> snapshot(const std::filesystem::path& dir);

struct ProgramRun {
  const char* name;
  ProgramBody body;
};
extern const ProgramRun kFinalize, kRegister, kSetup;

struct Outcome {
  int exitCode = -1;
  std::string message;  // what is printed after the terminal is left
};

// Runs the program with the keys as its main would, on the scripted platform.
Outcome runProgram(ScriptedPlatform& scripted, const ProgramRun& program, const std::string& keys);

// The file's bytes with a number that is none where the program reads it.
std::string junk(const std::string& file, const std::string& bytes);

// "Runtime error N in FILE: REASON".
std::string runtimeError(int code, const std::string& file, const std::string& reason);

// Enters a copy of the shop; the clock stands at 14:05 on 3 February 1995.
// Ends any read fault when it goes.
class ShopFixture {
 public:
  ShopFixture();
  ~ShopFixture();

  TemporaryDirectory shop;
  ScriptedPlatform scripted;
};

}  // namespace zemlo
