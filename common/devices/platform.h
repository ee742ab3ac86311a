// Platform: everything a program talks to, bundled. Programs take a
// Platform& and never reach a terminal, device or process directly; tests
// hand them a ScriptedPlatform, the mains a RealPlatform.
#pragma once

#include "common/console/console.h"
#include "child_programs.h"
#include "printer.h"
#include "serial_ports.h"

namespace zemlo {

struct Platform {
  Console& console;
  Printer& printer;
  SerialPorts& serial;
  ChildLauncher& children;
};

}  // namespace zemlo
