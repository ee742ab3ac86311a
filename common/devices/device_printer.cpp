#include "device_printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace zemlo {

namespace {

constexpr unsigned kUsbCharacterMajor = 180;  // /dev/usb/lp*

bool isUsbDevice(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && ::major(info.st_rdev) == kUsbCharacterMajor;
}

// Opens a printer device for raw writes. The parallel driver refuses a
// blocking open while the printer is off line; a non-blocking open always
// succeeds, so the status can still be asked, and the writes block again.
int openDevice(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

}  // namespace

DevicePrinter::DevicePrinter(std::string path) : path_(std::move(path)) {
  if (path_.empty() || path_ == "none") return;
  switch (pathKind(path_)) {
    case PathKind::CharacterDevice:
      kind_ = isUsbDevice(path_) ? Kind::UsbDevice : Kind::ParallelDevice;
      break;
    case PathKind::RegularFile:
      kind_ = Kind::File;
      break;
    case PathKind::Missing:
      // A missing device node means no printer; any other name is a file
      // the printer output goes into.
      kind_ = isDevicePath(path_) ? Kind::None : Kind::File;
      break;
    case PathKind::Other:
      break;
  }
}

bool DevicePrinter::openIfNeeded() {
  if (fd_.isOpen()) return true;
  switch (kind_) {
    case Kind::None:
      return false;
    case Kind::File:
      fd_.reset(openForAppending(path_));
      break;
    case Kind::ParallelDevice:
    case Kind::UsbDevice:
      fd_.reset(openDevice(path_));
      break;
  }
  return fd_.isOpen();
}

uint8_t DevicePrinter::status() {
  if (kind_ == Kind::File) return kPrinterReadyStatus;
  if (!openIfNeeded()) return kNoPrinterStatus;
  int portStatus = 0;
  if (::ioctl(fd_.get(), LPGETSTATUS, &portStatus) != 0) {
    // Opened afresh next time: a USB printer comes back as a new device.
    fd_.reset();
    return kNoPrinterStatus;
  }
  auto raw = static_cast<uint8_t>(portStatus);
  return kind_ == Kind::UsbDevice ? pcStatusFromUsb(raw) : pcStatusFromParallel(raw);
}

bool DevicePrinter::write(std::string_view bytes) {
  if (!openIfNeeded()) return false;
  return fd_.writeAll(bytes);
}

std::string choosePrinterPath(const char* setting,
                              const std::function<bool(const std::string&)>& exists) {
  if (setting != nullptr && *setting != '\0') return setting;
  for (const char* candidate : {"/dev/usb/lp0", "/dev/lp0"}) {
    if (exists(candidate)) return candidate;
  }
  return "none";
}

std::string printerPathFromEnvironment() {
  return choosePrinterPath(std::getenv("ZEMLO_PRINTER"), [](const std::string& path) {
    return pathKind(path) != PathKind::Missing;
  });
}

}  // namespace zemlo
