#include "serial_ports.h"

namespace zemlo {

bool probeSerialPort(Console& console, SerialPorts& ports, std::string_view name) {
  // COM1 starts the probe line; COM2 follows it on the same line.
  const bool first = name == "COM1";
  const bool opened = (first || name == "COM2") && ports.open(first ? 1 : 2);
  if (first) console.writeText("\r\n");
  console.writeText("  ");
  console.writeText(name);
  console.writeText(opened ? " is OK" : " is not OK");
  return opened;
}

}  // namespace zemlo
