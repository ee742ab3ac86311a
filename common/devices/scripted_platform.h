// ScriptedPlatform: the whole platform on scripts, for the tests of every
// program. It owns a scripted terminal, sound and clock, the console over
// them and the scripted printer, serial ports and launcher, and bundles
// them as the Platform a program takes:
//
//   ScriptedPlatform scripted;
//   scripted.terminal.pushKeys("1\r");
//   runRegister(scripted.platform);
//   EXPECT_EQ(scripted.line(13).substr(2, 10), "...");
//
// Pauses and tone lengths are scaled to 0, so no test waits in real time.
// Not copyable or movable: the Platform refers to the members.
#pragma once

#include <string>

#include "common/console/console.h"
#include "common/console/scripted_terminal.h"
#include "platform.h"
#include "scripted_devices.h"

namespace zemlo {

struct ScriptedPlatform {
  ScriptedPlatform();
  ScriptedPlatform(const ScriptedPlatform&) = delete;
  ScriptedPlatform& operator=(const ScriptedPlatform&) = delete;

  operator Platform&() { return platform; }

  // Line 1-25 of the screen model as the console last left it (80 bytes).
  std::string line(int number) const { return console.screen().lineText(number); }

  ScriptedTerminal terminal;
  ScriptedSound sound;
  ScriptedClock clock;
  Console console{terminal, sound, clock};
  ScriptedPrinter printer;
  ScriptedSerialPorts serial;
  ScriptedLauncher launcher;
  Platform platform{console, printer, serial, launcher};
};

}  // namespace zemlo
