// INSTALL: puts the suite into a new directory of the shop's choice.
//
// It shows the opening page with the word INSTALL, offers the default
// target (POS in the user's home directory) or takes a typed one, makes
// that directory (asking again when it cannot be made), copies every file
// of the distribution folder it was started from into it, and tells the
// user where the suite now lives, with a tone every few seconds until a
// key is pressed. Escape at the prompt leaves without making anything.
#pragma once

#include <filesystem>

#include "common/devices/platform.h"
#include "install_files.h"

namespace zemlo {

struct InstallerPaths {
  std::filesystem::path sourceDir;      // the installer's own directory
  std::filesystem::path defaultTarget;  // offered when Enter is pressed at once
};

int runInstaller(Platform& platform, const InstallerPaths& paths);

}  // namespace zemlo
