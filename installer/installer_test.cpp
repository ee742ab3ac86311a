#include "installer/installer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "common/console/screen_text.h"
#include "common/devices/scripted_platform.h"
#include "common/testing/failing_file_system.h"
#include "common/testing/temp_directory.h"
#include "installer/install_files.h"
#include "installer/installer_screens.h"

namespace zemlo {
namespace {

namespace fs = std::filesystem;

// A test in its own directory holding a distribution folder "dist" with a
// program, a data file and a subdirectory; the default target is "POS".
class InstallerTest : public ::testing::Test {
 protected:
  InstallerTest() {
    directory.enter();
    fs::create_directory("dist");
    directory.write("dist/INSTALL", "#!program");
    fs::permissions("dist/INSTALL", fs::perms(0755));
    directory.write("dist/SHOPDATA.EVC", "settings\r\n");
    fs::permissions("dist/SHOPDATA.EVC", fs::perms(0640));
    fs::create_directory("dist/docs");
    directory.write("dist/docs/README", "not copied");
  }

  int run(std::string_view keys) {
    scripted.terminal.pushKeys(keys);
    return runInstaller(scripted.platform, paths);
  }
  // Runs until the key script runs out where the test wants to look.
  void runUntilKeysRunOut(std::string_view keys) {
    scripted.terminal.pushKeys(keys);
    EXPECT_THROW(runInstaller(scripted.platform, paths), ScriptExhausted);
  }
  std::string text(int column, int line, int length) const {
    return screenText(scripted.console.screen(), column, line, length);
  }
  std::set<std::string> entries(const fs::path& where) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(where)) names.insert(entry.path().filename().string());
    return names;
  }
  bool screenLeftWhiteOnBlue() const {
    const Cell cell = scripted.console.screen().at(40, 12);
    return cell.ch == ' ' && cell.background() == kBlue && cell.foreground() == kWhite;
  }

  TemporaryDirectory directory;
  ScriptedPlatform scripted;
  InstallerPaths paths{"dist", "POS"};
};

TEST_F(InstallerTest, EnterAtOnceMakesTheDefaultAndCopiesEveryFile) {
  EXPECT_EQ(run("\r\r"), 0);
  EXPECT_EQ(scripted.launcher.calls,
            (std::vector<ScriptedLauncher::Call>{{"ZEMSTART.EXE", "INSTALL"}}));
  EXPECT_EQ(entries("POS"), (std::set<std::string>{"INSTALL", "SHOPDATA.EVC"}));
  EXPECT_EQ(directory.read("POS/INSTALL"), "#!program");
  EXPECT_EQ(directory.read("POS/SHOPDATA.EVC"), "settings\r\n");
  EXPECT_EQ(fs::status("POS/INSTALL").permissions(), fs::perms(0755));
  EXPECT_EQ(fs::status("POS/SHOPDATA.EVC").permissions(), fs::perms(0640));
  EXPECT_EQ(scripted.sound.tones, (std::vector<int>{550, 0}));
  EXPECT_TRUE(screenLeftWhiteOnBlue());
}

TEST_F(InstallerTest, ScreensShowTheFoldersAndTheClosingWords) {
  runUntilKeysRunOut("");
  EXPECT_EQ(text(14, 5, 54), "INSTALL  will create a new directory on your hard disk");
  EXPECT_EQ(text(23, 11, 30), "Transfer all files from  dist/");
  EXPECT_EQ(text(23, 12, 28), "to the new directory     POS");
  EXPECT_EQ(text(12, 19, 61), "   Press  > ENTER < to accept  or  press  > ESC < to quit    ");
  EXPECT_EQ(screenTextUtf8(scripted.console.screen(), 2, 1, 3), "╔══");
  EXPECT_EQ(scripted.console.screen().at(33, 15).background(), kLightGrey);

  scripted.terminal.pushKeys("\r");
  scripted.terminal.idlePollLimit = 200;
  EXPECT_THROW(runInstaller(scripted.platform, {"dist", "POS2"}), ScriptExhausted);
  EXPECT_EQ(text(16, 8, 48), "Z E M L O 3.6  is now installed in the directory");
  EXPECT_EQ(text(35, 12, 5), "POS2 ");
  EXPECT_EQ(text(13, 16, 53), "You may now switch to this directory and run ZEMLO3.6");
  EXPECT_EQ(text(26, 24, 28), "Please press ENTER to finish");
  EXPECT_EQ(scripted.console.screen().at(35, 12).foreground(), kWhite);
  // Until a key comes, a tone now and then.
  ASSERT_GE(scripted.sound.tones.size(), 4u);
  EXPECT_EQ(std::vector<int>(scripted.sound.tones.begin(), scripted.sound.tones.begin() + 4),
            (std::vector<int>{550, 0, 550, 0}));
}

TEST_F(InstallerTest, ExistingDirectoryFailsAndTheUserChoosesAnother) {
  fs::create_directory("POS");
  runUntilKeysRunOut("\r");
  EXPECT_EQ(text(12, 19, 59), "The creation of the directory  POS  was not successful     ");
  EXPECT_EQ(text(12, 21, 65), "     Choose a different directory name and try again             ");
  EXPECT_EQ(text(28, 24, 24), " Press ENTER to proceed ");
  EXPECT_TRUE(entries("POS").empty());

  EXPECT_EQ(run("\r\rNEW\r\r"), 0);
  EXPECT_TRUE(entries("POS").empty());
  EXPECT_EQ(entries("NEW"), (std::set<std::string>{"INSTALL", "SHOPDATA.EVC"}));
}

// The name is taken as typed: case kept, Backspace removes the last
// character, arrow keys are ignored.
TEST_F(InstallerTest, TypedDirectoryIsUsedAsTypedWithBackspace) {
  scripted.terminal.pushKeys("shoX\b");
  scripted.terminal.pushExtended(75);
  scripted.terminal.pushKeys("p2\r\r");
  EXPECT_EQ(runInstaller(scripted.platform, paths), 0);
  EXPECT_TRUE(fs::is_directory("shop2"));
  EXPECT_EQ(entries("."), (std::set<std::string>{"dist", "shop2"}));
}

// Keys arrive in code page 437; the file system names the folder in UTF-8.
TEST_F(InstallerTest, TypedLettersBeyondAsciiNameTheFolderInUtf8) {
  EXPECT_EQ(run("L\x84" "den\r\r"), 0);
  EXPECT_TRUE(fs::is_directory("L\xc3\xa4" "den"));
}

TEST_F(InstallerTest, EscapeLeavesWithoutMakingAnything) {
  EXPECT_EQ(run("NEW\x1b"), 0);
  EXPECT_EQ(entries("."), std::set<std::string>{"dist"});
  EXPECT_TRUE(screenLeftWhiteOnBlue());
}

// A long path keeps its end on screen, and no message runs into the frame.
TEST_F(InstallerTest, LongPathsAreShortenedToTheirEnds) {
  const std::string deep = "a-very-long-folder-name-for-the-till/and-one-more-below-it/POS";
  paths.defaultTarget = deep;
  runUntilKeysRunOut("\r");
  EXPECT_EQ(text(23, 12, 56), "to the new directory     " + fitText(deep, 31));
  EXPECT_EQ(text(12, 19, 67), "The creation of the directory  " + fitText(deep, 16) + "  was not successful");
  for (int line = 1; line <= 25; ++line) {
    EXPECT_EQ(screenTextUtf8(scripted.console.screen(), 79, line, 1), line == 1 ? "╗" : line == 25 ? "╝" : "║")
        << line;
  }
}

// A target of blanks only (spaces, the blank filler) would make a folder
// nobody can see: it is refused with the low tone and asked again.
class BlankTargetTest : public InstallerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BlankTargetTest, IsAskedAgain) {
  runUntilKeysRunOut(std::string(GetParam()) + "\r");
  EXPECT_EQ(entries("."), std::set<std::string>{"dist"});
  EXPECT_EQ(scripted.sound.tones, (std::vector<int>{293, 0}));
  EXPECT_EQ(text(12, 19, 61), "   Press  > ENTER < to accept  or  press  > ESC < to quit    ");
  EXPECT_EQ(text(33, 15, 14), std::string(14, ' '));
}

INSTANTIATE_TEST_SUITE_P(Keys, BlankTargetTest, ::testing::Values(" ", "   ", "\xFF", " \xFF "),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// A disk with room for so many bytes: writes past it fail as a full disk does.
class DiskRoom : public FailingFileSystem {
 public:
  explicit DiskRoom(size_t left) : left_(left) {}
  ssize_t write(int fd, const void* bytes, size_t count) override {
    if (left_ == 0) {
      errno = ENOSPC;
      return -1;
    }
    const ssize_t n = FailingFileSystem::write(fd, bytes, std::min(count, left_));
    if (n > 0) left_ -= static_cast<size_t>(n);
    return n;
  }

 private:
  size_t left_;
};

struct FullDiskCase {
  size_t room;
  const char* notCopied;  // the closing screen's line 16
};

void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << "room for " << c.room << " bytes"; }

// A copy cut short by the full disk names what it could not copy and takes
// back what it made: the folder it made goes with the files copied into
// it, so a second try at the same name is not refused as an existing folder
// and installs everything.
class FullDiskTest : public InstallerTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDiskTest, TakesBackWhatItMadeSoTheSameNameCanBeTriedAgain) {
  const FullDiskCase& c = GetParam();
  scripted.terminal.pushKeys("\r");
  scripted.terminal.idlePollLimit = 200;
  DiskRoom disk(c.room);
  {
    FileSystemOverride use(disk);
    EXPECT_THROW(runInstaller(scripted.platform, paths), ScriptExhausted);
  }
  EXPECT_EQ(text(16, 8, 59), "Z E M L O 3.6  is NOT completely installed in the directory");
  const std::string notCopied = c.notCopied;
  EXPECT_EQ(text(13, 16, 40), notCopied + std::string(40 - notCopied.size(), ' '));
  EXPECT_FALSE(fs::exists("POS"));

  scripted.terminal.pushKeys("\r");
  EXPECT_THROW(runInstaller(scripted.platform, paths), ScriptExhausted);
  EXPECT_EQ(entries("POS"), (std::set<std::string>{"INSTALL", "SHOPDATA.EVC"}));
  EXPECT_EQ(directory.read("POS/SHOPDATA.EVC"), directory.read("dist/SHOPDATA.EVC"));
}

INSTANTIATE_TEST_SUITE_P(Room, FullDiskTest,
                         ::testing::Values(FullDiskCase{0, "Not copied: INSTALL, SHOPDATA.EVC"},
                                           FullDiskCase{12, "Not copied: SHOPDATA.EVC"},
                                           FullDiskCase{9, "Not copied: SHOPDATA.EVC"}),
                         [](const ::testing::TestParamInfo<FullDiskCase>& info) {
                           return "Bytes" + std::to_string(info.param.room);
                         });

// Taking an installation back removes only what the copy made: a file
// that came into the folder otherwise stays, and so does the folder.
TEST(InstallFilesTest, RemovingAnInstallationKeepsWhatTheCopyDidNotMake) {
  TemporaryDirectory directory;
  fs::create_directory(directory / "dist");
  directory.write("dist/A.EVC", "a");
  directory.write("dist/B.EVC", "b");
  ASSERT_TRUE(makeTargetDirectory(directory / "POS"));
  directory.write("POS/OTHER", "kept");
  DiskRoom disk(1);
  FileSystemOverride use(disk);
  const CopyOutcome outcome = copyDirectoryFiles(directory / "dist", directory / "POS");
  ASSERT_EQ(outcome.made, std::vector<std::string>{"A.EVC"});
  removeInstallation(directory / "POS", outcome);
  EXPECT_EQ(directory.read("POS/OTHER"), "kept");
  EXPECT_FALSE(directory.exists("POS/A.EVC"));
}

TEST(InstallFilesTest, CopyNamesEveryFileThatCouldNotBeCopied) {
  TemporaryDirectory directory;
  directory.write("A.EVC", "a");
  directory.write("B.EVC", "b");
  const CopyOutcome outcome = copyDirectoryFiles(directory.path(), directory / "missing");
  EXPECT_EQ(outcome.copied, 0);
  EXPECT_EQ(outcome.failed, (std::vector<std::string>{"A.EVC", "B.EVC"}));
  EXPECT_FALSE(makeTargetDirectory(directory / "missing" / "below"));
  EXPECT_TRUE(makeTargetDirectory(directory / "made"));
  EXPECT_FALSE(makeTargetDirectory(directory / "made"));
}

// A copy that went wrong is not reported as an installation.
TEST(InstallFilesTest, ClosingScreenNamesWhatWasNotCopied) {
  ScriptedPlatform scripted;
  showClosingScreen(scripted.console, "/home/anne/POS", {1, {"ZEMLO36", "SOLD.EVC"}, {"INSTALL"}});
  EXPECT_EQ(screenText(scripted.console.screen(), 16, 8, 59),
            "Z E M L O 3.6  is NOT completely installed in the directory");
  EXPECT_EQ(screenText(scripted.console.screen(), 13, 16, 33), "Not copied: ZEMLO36, SOLD.EVC    ");
}

TEST(InstallFilesTest, FitTextKeepsTheEnd) {
  EXPECT_EQ(fitText("/root/POS", 9), "/root/POS");
  EXPECT_EQ(fitText("/home/anne/POS", 10), "...nne/POS");
  EXPECT_EQ(fitText("/home/anne/POS", 3), "POS");
}

}  // namespace
}  // namespace zemlo
