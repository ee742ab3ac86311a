#include "process_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "pager_view.h"
#include "program_search.h"
#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Runs in a fresh current directory. makeProgram writes a tiny shell script
// that records its label and its arguments, one a line, in RAN.TXT.
class ProcessLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.enter(); }

  void makeProgram(const fs::path& path, const std::string& label, bool executable = true) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    writeTestFile(path.string(), "#!/bin/sh\n{ echo " + label +
                                      "; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > " +
                                      (dir_.path() / "RAN.TXT").string() + "\n");
    ::chmod(path.c_str(), executable ? 0755 : 0644);
  }
  std::string ran() { return readTestFile("RAN.TXT"); }

  TemporaryDirectory dir_;
};

TEST_F(ProcessLauncherTest, LooksUpAsWrittenThenWithoutExtensionThenBesideProgram) {
  ProcessLauncher launcher(dir_.path() / "bin");
  makeProgram(dir_.path() / "bin" / "ZEMSTART", "beside");
  EXPECT_EQ(launcher.run("ZEMSTART.EXE", ""), 0);
  EXPECT_EQ(ran(), "beside\n");

  makeProgram("ZEMSTART", "stem");
  EXPECT_EQ(launcher.run("ZEMSTART.EXE", ""), 0);
  EXPECT_EQ(ran(), "stem\n");

  makeProgram("ZEMSTART.EXE", "written");
  EXPECT_EQ(launcher.run("ZEMSTART.EXE", ""), 0);
  EXPECT_EQ(ran(), "written\n");
}

TEST_F(ProcessLauncherTest, MissingOrNotExecutableGivesNotFound) {
  ProcessLauncher launcher(dir_.path() / "bin");
  makeProgram("ZEMLO36F.EXE", "not executable", false);
  EXPECT_EQ(launcher.run("ZEMLO36F.EXE", ""), kProgramNotFound);
  EXPECT_EQ(launcher.run("ZEMSTART.EXE", "END"), kProgramNotFound);
  EXPECT_EQ(launcher.run("", ""), kProgramNotFound);
  EXPECT_FALSE(fs::exists("RAN.TXT"));
}

TEST_F(ProcessLauncherTest, TailIsSplitIntoArgumentsAtBlanks) {
  ProcessLauncher launcher(fs::path{});
  makeProgram("ZEMSTART", "start");
  EXPECT_EQ(launcher.run("ZEMSTART.EXE", ""), 0);
  EXPECT_EQ(ran(), "start\n") << "an empty tail gives no arguments";
  EXPECT_EQ(launcher.run("ZEMSTART.EXE", "  END \tx  "), 0);
  EXPECT_EQ(ran(), "start\nEND\nx\n");
}

TEST_F(ProcessLauncherTest, ShellCharactersArePassedLiterally) {
  ProcessLauncher launcher(fs::path{});
  makeProgram("ZEMSTART", "start");
  EXPECT_EQ(launcher.run("ZEMSTART", "a;touch${IFS}P1 $(touch P2) `touch P3` |touch P4 *"), 0);
  EXPECT_EQ(ran(), "start\na;touch${IFS}P1\n$(touch\nP2)\n`touch\nP3`\n|touch\nP4\n*\n");
  for (const char* planted : {"P1", "P2", "P3", "P4"}) EXPECT_FALSE(fs::exists(planted));
  // A program name with shell characters is only ever a file name.
  EXPECT_EQ(launcher.run("ZEMSTART;touch P5", ""), kProgramNotFound);
  EXPECT_FALSE(fs::exists("P5"));
}

TEST_F(ProcessLauncherTest, EditorStandInIsTheShopsChoiceElseARestrictedEditor) {
  ProcessLauncher launcher(fs::path{});
  makeProgram("tools/myedit", "myedit");
  makeProgram("tools/rnano", "rnano");
  makeProgram("tools/vi", "vi");
  makeProgram("tools/vim", "vim");
  ScopedEnv path("PATH", (dir_.path() / "tools").c_str());
  ScopedEnv visual("VISUAL", "vim");  // a login's own editor is never used
  ScopedEnv editor("EDITOR", "vim");
  {
    ScopedEnv chosen("ZEMLO_EDITOR", "myedit  -nw --x=$(touch P1)");
    EXPECT_EQ(launcher.run("EDIT.EXE", ""), 0);
    EXPECT_EQ(ran(), "myedit\n-nw\n--x=$(touch\nP1)\nPRICELST.EVC\n");
    EXPECT_FALSE(fs::exists("P1"));
  }
  {
    ScopedEnv chosen("ZEMLO_EDITOR", "no-such-editor");
    EXPECT_EQ(launcher.run("EDIT.EXE", ""), kProgramNotFound) << "taken as given, no fallback";
  }
  ScopedEnv chosen("ZEMLO_EDITOR", nullptr);
  EXPECT_EQ(launcher.run("EDIT.EXE", ""), 0);
  EXPECT_EQ(ran(), "rnano\nPRICELST.EVC\n");
  fs::remove("tools/rnano");
  EXPECT_EQ(launcher.run("EDIT.EXE", ""), 0);
  EXPECT_EQ(ran(), "vi\n-Z\nPRICELST.EVC\n");

  makeProgram("EDIT", "shops-own");  // a real EDIT program wins
  EXPECT_EQ(launcher.run("EDIT.EXE", ""), 0);
  EXPECT_EQ(ran(), "shops-own\n");
}

TEST_F(ProcessLauncherTest, PagerStandInShowsTheDataFilesPresentInSecureMode) {
  ProcessLauncher launcher(fs::path{});
  // The pager records whether it runs in its secure mode.
  makeProgram("tools/less", "less:${LESSSECURE-unset}");
  makeProgram("tools/mypager", "mypager:${LESSSECURE-unset}");
  ScopedEnv path("PATH", (":" + (dir_.path() / "tools").string()).c_str());
  ScopedEnv pager("PAGER", "mypager");  // a login's own pager is never used
  ScopedEnv secure("LESSSECURE", "0");
  EXPECT_EQ(launcher.run("LIST.COM", ""), kProgramNotFound) << "no data files";

  for (const char* name : {"SOLD.EVC", "SHOPDATA.EVC", "BALANCE.EVC", "PRICELST.$$$"}) {
    writeTestFile(name, "x\r\n");
  }
  EXPECT_EQ(launcher.run("LIST.COM", ""), 0);
  EXPECT_EQ(ran(), "less:1\n-f\nSHOPDATA.EVC\nSOLD.EVC\nBALANCE.EVC\n");

  ScopedEnv chosen("ZEMLO_PAGER", "mypager -R");
  EXPECT_EQ(launcher.run("LIST.COM", ""), 0);
  EXPECT_EQ(ran(), "mypager:0\n-R\nSHOPDATA.EVC\nSOLD.EVC\nBALANCE.EVC\n");
}

// The default pager is shown UTF-8 copies of the data files in a private
// folder it starts in, so the blank filler and the box characters read as
// text; the folder is gone afterwards and the shop's files are unchanged.
TEST_F(ProcessLauncherTest, DefaultPagerShowsTheDataFilesAsUtf8Copies) {
  ProcessLauncher launcher(fs::path{});
  const fs::path record = dir_.path() / "RAN.TXT";
  fs::create_directories("tools");
  writeTestFile("tools/less", "#!/bin/sh\n{ echo \"$LESSSECURE $LESSCHARSET\"; pwd; stat -c %a .; "
                              "shift; for a in \"$@\"; do echo \"[$a]\"; cat \"$a\"; done; } > " + record.string() + "\n");
  ::chmod("tools/less", 0755);
  ScopedEnv path("PATH", ((dir_.path() / "tools").string() + ":/usr/bin:/bin").c_str());
  ScopedEnv pager("ZEMLO_PAGER", nullptr);
  const std::string settings = "\xFF\xFF\r\n", prices = " MILK1 \xCD\xCD 0.99\r\n";
  writeTestFile("SHOPDATA.EVC", settings);
  writeTestFile("PRICELST.EVC", prices);

  EXPECT_EQ(launcher.run("LIST.COM", ""), 0);
  std::istringstream lines(ran());
  std::string modes, folder, permissions;
  std::getline(lines, modes);
  std::getline(lines, folder);
  std::getline(lines, permissions);
  EXPECT_EQ(modes, "1 utf-8");
  EXPECT_NE(fs::path(folder), dir_.path());
  EXPECT_EQ(permissions, "700");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lines), {}),
            "[SHOPDATA.EVC]\n\u00A0\u00A0\n[PRICELST.EVC]\n MILK1 \u2550\u2550 0.99\n");
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(readTestFile("SHOPDATA.EVC"), settings);
  EXPECT_EQ(readTestFile("PRICELST.EVC"), prices);
}

TEST(DataFileAsUtf8, LineEndsAndCodePageCharacters) {
  EXPECT_EQ(dataFileAsUtf8("a\r\nb\nc\r"), "a\nb\nc\u266A");
  EXPECT_EQ(dataFileAsUtf8("\xC9\xCD\xBB \xFF|\x1A"), "\u2554\u2550\u2557 \u00A0|\u2192");
}

// The register must not be stopped, nor left waiting, by a child's stop.
// The child stops its parent and itself with Ctrl+Z's signal (both ignore
// it), then stops itself for certain; a rescuer continues both after a few
// seconds should nothing else have, and says so.
TEST_F(ProcessLauncherTest, ChildStopNeitherStopsTheParentNorHangsIt) {
  ProcessLauncher launcher(fs::path{});
  const std::string record = (dir_.path() / "RAN.TXT").string();
  writeTestFile("STOPPER", "#!/bin/sh\n"
                           "parent=$PPID\n"
                           "(sleep 5; echo rescued >> " + record + "; kill -CONT $parent $$) >/dev/null 2>&1 &\n"
                           "rescuer=$!\n"
                           "kill -TSTP $parent $$\n"
                           "sleep 0.2\n"
                           "echo \"parent $(sed -n 's/^State:[[:space:]]*\\(.\\).*/\\1/p' /proc/$parent/status)\" > " +
                               record + "\n"
                           "kill -STOP $$\n"
                           "echo continued >> " + record + "\n"
                           "kill $rescuer\n");
  ::chmod("STOPPER", 0755);
  EXPECT_EQ(launcher.run("STOPPER", ""), 0);
  EXPECT_EQ(ran(), "parent S\ncontinued\n");
}

TEST_F(ProcessLauncherTest, NoStandInFoundGivesNotFound) {
  ProcessLauncher launcher(fs::path{});
  writeTestFile("PRICELST.EVC", "x\r\n");
  makeProgram("rnano", "in the current directory only");
  ScopedEnv path("PATH", ":");  // the empty entry must not mean "."
  ScopedEnv editor("ZEMLO_EDITOR", nullptr);
  ScopedEnv pager("ZEMLO_PAGER", nullptr);
  EXPECT_EQ(launcher.run("EDIT.EXE", ""), kProgramNotFound);
  EXPECT_EQ(launcher.run("LIST.COM", ""), kProgramNotFound);
  EXPECT_FALSE(fs::exists("RAN.TXT"));
}

TEST(SplitWords, SplitsAtSpacesAndTabs) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(splitWords(""), Words{});
  EXPECT_EQ(splitWords(" \t "), Words{});
  EXPECT_EQ(splitWords("emacs -nw"), (Words{"emacs", "-nw"}));
  EXPECT_EQ(splitWords("\t/C  COPY a\tb "), (Words{"/C", "COPY", "a", "b"}));
}

}  // namespace
}  // namespace zemlo
