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
// succeeds, so the status can still be asked. The writes stay non-blocking,
// so a printer that stops taking bytes (paper out, cable pulled) cannot
// hold the program: the write gives up after the time-out.
int openDevice(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

DevicePrinter::DevicePrinter(std::string path, int timeoutMs)
    : path_(std::move(path)), timeoutMs_(timeoutMs) {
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
  if (timedOut_) return kNoPrinterStatus;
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
  if (timedOut_ || !openIfNeeded()) return false;
  if (fd_.writeAll(bytes, timeoutMs_)) return true;
  // A device that took nothing for the whole time-out is taken for gone:
  // it reads as not ready for the rest of the run, so the program stops
  // sending to it instead of waiting again at every line.
  if (kind_ != Kind::File && errno == ETIMEDOUT) timedOut_ = true;
  return false;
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
