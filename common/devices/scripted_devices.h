// Test doubles of the printer, the serial ports and the child launcher.
//
// Each records what a program sent and answers as the test sets it up:
// a printer status byte, which serial ports exist and whether their writes
// fail, which child programs exist. All state is in public members so a
// test can arrange and inspect it directly.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "child_programs.h"
#include "printer.h"
#include "serial_ports.h"

namespace zemlo {

class ScriptedPrinter : public Printer {
 public:
  uint8_t status() override;
  bool write(std::string_view bytes) override;

  uint8_t statusByte = kPrinterReadyStatus;
  bool failWrites = false;  // a failed write keeps nothing
  std::string output;       // every byte written, in order
  int statusRequests = 0;
};

// One scripted serial port.
struct ScriptedPort {
  bool exists = true;       // open succeeds
  bool failWrites = false;  // writes to the open port fail
  bool isOpen = false;
  int openCalls = 0;
  std::string output;       // text written while open and not failing
};

class ScriptedSerialPorts : public SerialPorts {
 public:
  bool open(int port) override;
  bool write(int port, std::string_view text) override;

  // Port 1 or 2. REQUIRES: port is 1 or 2.
  ScriptedPort& port(int number);

  ScriptedPort com1;
  ScriptedPort com2;
};

class ScriptedLauncher : public ChildLauncher {
 public:
  struct Call {
    std::string program;
    std::string tail;
    bool operator==(const Call&) const = default;
  };

  // Records the call; a program in `programs` runs `onRun` and gives 0,
  // any other gives kProgramNotFound.
  int run(std::string_view program, std::string_view tail) override;

  std::set<std::string, std::less<>> programs;
  std::vector<Call> calls;
  std::function<void(std::string_view program, std::string_view tail)> onRun;
};

}  // namespace zemlo
