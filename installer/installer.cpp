#include "installer.h"

#include "common/console/console_routines.h"
#include "common/base/cp437.h"
#include "installer_screens.h"

namespace zemlo {

namespace fs = std::filesystem;

namespace {

// Asks until a directory is made; nothing when the user leaves with Escape.
std::optional<fs::path> makeChosenDirectory(Console& console, const InstallerPaths& paths) {
  while (true) {
    drawIntroduction(console, paths);
    const std::optional<std::string> typed = readTargetDirectory(console);
    if (!typed) return std::nullopt;
    // A name of blanks only would make a folder nobody can find again.
    if (!typed->empty() && typed->find_first_not_of(" \xFF") == std::string::npos) {
      lowTone(console);
      continue;
    }
    const fs::path target = typed->empty() ? paths.defaultTarget : fs::path(cp437ToUtf8(*typed));
    if (makeTargetDirectory(target)) return target;
    showCreationFailed(console, target);
  }
}

}  // namespace

int runInstaller(Platform& platform, const InstallerPaths& paths) {
  Console& console = platform.console;
  runChildProgram(console, platform.children, "ZEMSTART.EXE", "INSTALL");
  const std::optional<fs::path> target = makeChosenDirectory(console, paths);
  if (!target) {
    leaveScreen(console);
    return 0;
  }
  // The message stays up while the files are copied (no command
  // interpreter's output needs the screen); asking for a waiting key puts
  // the screen on the terminal first.
  showCreationDone(console, paths, *target);
  console.keyWaiting();
  const CopyOutcome outcome = copyDirectoryFiles(paths.sourceDir, *target);
  // The directory is new (an existing one is refused above): a copy that
  // failed leaves nothing, so the same name can be tried again.
  if (!outcome.failed.empty()) removeInstallation(*target, outcome);
  showClosingScreen(console, *target, outcome);
  toneUntilKey(console);
  console.readLine();
  leaveScreen(console);
  return 0;
}

}  // namespace zemlo
