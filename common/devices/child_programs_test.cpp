/*
 * Checks against a scripted terminal and launcher that the console is given up before the child
 * runs and taken back after it.
 */
#include "child_programs.h"

#include <gtest/gtest.h>

#include "scripted_platform.h"

namespace zemlo {
namespace {

TEST(RunChildProgram, HandsTheTerminalToTheChildAndTakesItBack) {
  ScriptedPlatform scripted;
  scripted.launcher.programs = {"ZEMSTART.EXE"};
  int suspendsDuringChild = -1, resumesDuringChild = -1;
  // The counts are copied during the run, because afterwards they could not show whether the
  // resume came too early.
  scripted.launcher.onRun = [&](std::string_view, std::string_view) {
    suspendsDuringChild = scripted.terminal.suspends;
    resumesDuringChild = scripted.terminal.resumes;
  };

  EXPECT_EQ(runChildProgram(scripted.console, scripted.launcher, "ZEMSTART.EXE", "END"), 0);
  EXPECT_EQ(suspendsDuringChild, 1);
  EXPECT_EQ(resumesDuringChild, 0);
  EXPECT_EQ(scripted.terminal.resumes, 1);

  // LIST.COM is not among the scripted programs, yet both counts must still go from 1 to 2.
  EXPECT_EQ(runChildProgram(scripted.console, scripted.launcher, "LIST.COM", ""), kProgramNotFound);
  EXPECT_EQ(scripted.terminal.suspends, 2);
  EXPECT_EQ(scripted.terminal.resumes, 2);
  const std::vector<ScriptedLauncher::Call> expected{{"ZEMSTART.EXE", "END"}, {"LIST.COM", ""}};
  EXPECT_EQ(scripted.launcher.calls, expected);
}

}  // namespace
}  // namespace zemlo
