/*
 * Opens each port on request, as a device or an appending file depending on what its path is, and
 * keeps the descriptor for later writes. A write never opens a port, so open must have succeeded
 * first.
 */
#include "device_serial_ports.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace zemlo {

namespace {

int openTerminalDevice(const std::string& path) {
  for (;;) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Only an open interrupted by a signal is repeated; any other failure returns at once.
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

int openPort(const std::string& path) {
  switch (pathKind(path)) {
    case PathKind::CharacterDevice:
      return openTerminalDevice(path);
    case PathKind::RegularFile:
      return openForAppending(path);
    case PathKind::Missing:
      return isDevicePath(path) ? -1 : openForAppending(path);
    case PathKind::Other:
      break;
  }
  return -1;
}

// A variable set to an empty string counts as unset.
std::string settingOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

DeviceSerialPorts::DeviceSerialPorts(std::string com1Path, std::string com2Path)
    : paths_{std::move(com1Path), std::move(com2Path)} {}

bool DeviceSerialPorts::open(int port) {
  if (!validPort(port)) return false;
  FileDescriptor& fd = ports_[port - 1];
  // After a failed open the next call tries the path again.
  if (!fd.isOpen()) fd.reset(openPort(paths_[port - 1]));
  return fd.isOpen();
}

bool DeviceSerialPorts::write(int port, std::string_view text) {
  // The check comes first because port - 1 is the index: port 0 would give -1.
  return validPort(port) && ports_[port - 1].writeAll(text);
}

DeviceSerialPorts serialPortsFromEnvironment() {
  return DeviceSerialPorts(settingOr("ZEMLO_COM1", "/dev/ttyS0"), settingOr("ZEMLO_COM2", "/dev/ttyS1"));
}

}  // namespace zemlo
