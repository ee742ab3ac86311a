// SetupRig: a setup session on the scripted platform, for the setup tests.
// Keys go in through the terminal; the screen, printer bytes and child
// starts are read back from the console, printer and launcher.
#pragma once

#include <string>

#include "common/devices/scripted_platform.h"
#include "setup/setup_session.h"

namespace zemlo {

struct SetupRig {
  ScriptedPlatform scripted;
  ScriptedTerminal& terminal = scripted.terminal;
  Console& console = scripted.console;
  ScriptedPrinter& printer = scripted.printer;
  ScriptedLauncher& launcher = scripted.launcher;
  SetupSession session{scripted.platform};

  void keys(std::string_view text) { terminal.pushKeys(text); }
  std::string text(int column, int line, int length) const {
    return console.screen().text(column, line, length);
  }
  Cell cell(int column, int line) const { return console.screen().at(column, line); }
};

// n Enter keys.
inline std::string enters(int n) { return std::string(static_cast<size_t>(n), '\r'); }

}  // namespace zemlo
