// The serial ports COM1 and COM2, opened once as text output streams.
#pragma once

#include <string_view>

#include "common/console/console.h"

namespace zemlo {

class SerialPorts {
 public:
  virtual ~SerialPorts() = default;
  // Opens port 1 (COM1) or 2 (COM2) for writing. Returns true iff it opened.
  virtual bool open(int port) = 0;
  // Writes text to an opened port. Returns false when the port is not open
  // or the write failed.
  virtual bool write(int port, std::string_view text) = 0;
};

// Opens "COM1" or "COM2" and writes its result on the screen: COM1 writes a
// line end, then "  COM1 is OK" or "  COM1 is not OK"; COM2 writes
// "  COM2 is ..." on the same line. Returns true iff the port opened.
bool probeSerialPort(Console& console, SerialPorts& ports, std::string_view name);

}  // namespace zemlo
