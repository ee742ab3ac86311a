// DeviceSerialPorts: COM1 and COM2 on Linux device nodes or files.
//
// ZEMLO_COM1 and ZEMLO_COM2 name the ports (default /dev/ttyS0 and
// /dev/ttyS1). A terminal device is opened write-only and non-blocking, so
// a port without a cable attached does not hang the open, and without
// becoming the controlling terminal. Any other name is a file that is
// appended to and created when missing, except in /dev, where a missing
// node means the port is absent. A port stays open once opened.
#pragma once

#include <array>
#include <string>

#include "file_descriptor.h"
#include "serial_ports.h"

namespace zemlo {

class DeviceSerialPorts : public SerialPorts {
 public:
  DeviceSerialPorts(std::string com1Path, std::string com2Path);

  bool open(int port) override;
  bool write(int port, std::string_view text) override;

 private:
  static bool validPort(int port) { return port == 1 || port == 2; }

  std::array<std::string, 2> paths_;
  std::array<FileDescriptor, 2> ports_;
};

// The two port names from ZEMLO_COM1 and ZEMLO_COM2, or their defaults.
DeviceSerialPorts serialPortsFromEnvironment();

}  // namespace zemlo
