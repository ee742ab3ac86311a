/*
 * Runs bodies that return, throw or break through runProgramOn, each on a fresh scripted platform.
 * The report callback collects the text and notes the terminal's state at that moment, which shows
 * the order of finishing and reporting.
 */
#include "program_runner.h"

#include <gtest/gtest.h>

#include "common/base/runtime_error.h"
#include "scripted_platform.h"

namespace zemlo {
namespace {

struct Ending {
  const char* what;
  std::function<int(Platform&)> body;
  int code;
  // Empty when no report may come, as for a plain result or a break.
  std::string report;
};

TEST(RunProgramOn, FinishesTheTerminalAndGivesTheExitCode) {
  const Ending endings[] = {
      {"normal end", [](Platform&) { return 0; }, 0, ""},
      {"own result", [](Platform&) { return 3; }, 3, ""},
      {"bad number", [](Platform&) -> int { throw RuntimeError(106, "PRICELST.$$$", 12); }, 106,
       "Runtime error 106 in PRICELST.$$$ line 12"},
      {"failed write", [](Platform&) -> int { throw RuntimeError(101, "RESULT.EVC", 0); }, 101,
       "Runtime error 101 in RESULT.EVC"},
      {"break", [](Platform&) -> int { throw ProgramBreak{}; }, 255, ""},
      {"other failure", [](Platform&) -> int { throw std::runtime_error("disk gone"); }, 1,
       "disk gone"},
  };
  for (const Ending& ending : endings) {
    ScriptedPlatform scripted;
    std::string reported;
    bool finishedBeforeReport = false;
    auto report = [&](const std::string& message) {
      // Appending makes a second report show up as extra text in the comparison.
      reported += message;
      // Read inside the callback, because after the return both orders would look the same.
      finishedBeforeReport = scripted.terminal.finished;
    };
    EXPECT_EQ(runProgramOn(scripted, ending.body, report), ending.code) << ending.what;
    EXPECT_TRUE(scripted.terminal.finished) << ending.what;
    EXPECT_EQ(reported, ending.report) << ending.what;
    if (!reported.empty()) {
      EXPECT_TRUE(finishedBeforeReport) << ending.what;
    }
  }
}

}  // namespace
}  // namespace zemlo
