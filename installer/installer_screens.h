// The installer's screens: the introduction with the directory prompt, the
// messages after the make-directory step and the closing screen.
//
// Paths are shown as the file system names them (UTF-8 shown in code page
// 437); one too long for its place keeps its end behind "...", so no text
// runs over the frame. The directory is used exactly as typed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/console/console.h"
#include "install_files.h"
#include "installer.h"

namespace zemlo {

// The text cut to `width` characters by keeping its end behind "...".
std::string fitText(std::string_view text, size_t width);

void drawIntroduction(Console& console, const InstallerPaths& paths);
// Reads the target at the prompt: Enter ends it, Escape gives nothing,
// Backspace removes the last character; other control and extended keys
// are ignored. Returns the typed characters (code page 437).
std::optional<std::string> readTargetDirectory(Console& console);
// The failure message; returns once the user pressed Enter.
void showCreationFailed(Console& console, const std::filesystem::path& target);
void showCreationDone(Console& console, const InstallerPaths& paths,
                      const std::filesystem::path& target);
void showClosingScreen(Console& console, const std::filesystem::path& target,
                       const CopyOutcome& outcome);
// A tone of 550 Hz for 750 ms every 3.25 seconds until a key is pressed.
void toneUntilKey(Console& console);
// White on blue, cleared: how the installer leaves the screen.
void leaveScreen(Console& console);

}  // namespace zemlo
