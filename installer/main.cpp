// INSTALL: copies the suite from its own folder into a new directory.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/devices/program_main.h"
#include "common/devices/program_search.h"
#include "installer/installer.h"

namespace {

// The user's home directory: HOME, else the password database's entry,
// else the current directory.
std::filesystem::path homeDirectory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  const passwd* user = getpwuid(getuid());
  if (user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
  std::error_code error;
  return std::filesystem::current_path(error);
}

}  // namespace

int main() {
  const zemlo::InstallerPaths paths{zemlo::runningProgramDir(), homeDirectory() / "POS"};
  return zemlo::runProgram([&](zemlo::Platform& platform) { return zemlo::runInstaller(platform, paths); });
}
