// RealPlatform: the platform of the built programs on a Linux terminal.
//
// It assembles the ncurses terminal, the sound card (silent when no audio
// device opens or ZEMLO_SOUND=off), the system clock, the printer named by
// ZEMLO_PRINTER, the serial ports named by ZEMLO_COM1 and ZEMLO_COM2 and
// the process launcher, and scales pauses by ZEMLO_PAUSE_PERCENT. Building
// it takes the terminal into full-screen mode; one exists per program run.
#pragma once

#include <memory>

#include "common/console/console.h"
#include "common/console/ncurses_terminal.h"
#include "common/console/system_clock.h"
#include "device_printer.h"
#include "device_serial_ports.h"
#include "platform.h"
#include "process_launcher.h"

namespace zemlo {

inline constexpr int kDefaultPausePercent = 100;

// The pause percentage for a ZEMLO_PAUSE_PERCENT value: a whole number
// 0-100; a missing or unreadable value gives 100, a larger one 100.
int pausePercentFromSetting(const char* value);

class RealPlatform {
 public:
  RealPlatform();
  RealPlatform(const RealPlatform&) = delete;
  RealPlatform& operator=(const RealPlatform&) = delete;

  Platform& platform() { return platform_; }

 private:
  NcursesTerminal terminal_;
  std::unique_ptr<Sound> sound_;
  SystemClock clock_;
  Console console_;
  DevicePrinter printer_;
  DeviceSerialPorts serial_;
  ProcessLauncher launcher_;
  Platform platform_;
};

}  // namespace zemlo
