/*
 * Answers device calls from flags the tests set and keeps what was sent for them to inspect.
 */
#include "scripted_devices.h"

#include <stdexcept>

namespace zemlo {

uint8_t ScriptedPrinter::status() {
  ++statusRequests;
  return statusByte;
}

bool ScriptedPrinter::write(std::string_view bytes) {
  if (failWrites) return false;
  output += bytes;
  return true;
}

ScriptedPort& ScriptedSerialPorts::port(int number) {
  if (number == 1) return com1;
  if (number == 2) return com2;
  throw std::out_of_range("serial port " + std::to_string(number));
}

bool ScriptedSerialPorts::open(int port) {
  if (port != 1 && port != 2) return false;
  ScriptedPort& scripted = this->port(port);
  ++scripted.openCalls;
  // A port once opened stays open, even if the test clears exists later.
  scripted.isOpen = scripted.isOpen || scripted.exists;
  return scripted.isOpen;
}

bool ScriptedSerialPorts::write(int port, std::string_view text) {
  if (port != 1 && port != 2) return false;
  ScriptedPort& scripted = this->port(port);
  if (!scripted.isOpen || scripted.failWrites) return false;
  scripted.output += text;
  return true;
}

int ScriptedLauncher::run(std::string_view program, std::string_view tail) {
  // Recorded before the lookup, so calls for programs that do not exist show up too.
  calls.push_back({std::string(program), std::string(tail)});
  if (!programs.contains(program)) return kProgramNotFound;
  // onRun may be left unset; calling an empty std::function would throw.
  if (onRun) onRun(program, tail);
  return 0;
}

}  // namespace zemlo
