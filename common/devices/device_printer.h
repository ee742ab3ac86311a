// DevicePrinter: the line printer on a Linux device node or in a file.
//
// ZEMLO_PRINTER names the printer. A character device (a parallel port such
// as /dev/lp0 or a USB printer such as /dev/usb/lp0) gets the bytes raw and
// reports its status through the LPGETSTATUS ioctl, mapped to the PC status
// byte. A regular file, or a name outside /dev that does not exist yet, is
// appended to and always ready, so a docket can be read back as text.
// "none", or no printer found, is never ready and takes no bytes.
// Every write goes straight to the device or file: a docket prints line by
// line while the sale runs. A device that takes no byte for the time-out
// fails that write and reads as not ready (time-out and I/O error) from
// then on.
#pragma once

#include <functional>
#include <string>

#include "file_descriptor.h"
#include "printer.h"

namespace zemlo {

// The status byte of a printer that is absent or cannot be asked.
inline constexpr uint8_t kNoPrinterStatus = 0x09;  // time-out and I/O error
// How long a printer device may take no byte before it counts as gone.
inline constexpr int kPrinterTimeoutMs = 5000;

class DevicePrinter : public Printer {
 public:
  // An empty path or "none" is no printer.
  explicit DevicePrinter(std::string path, int timeoutMs = kPrinterTimeoutMs);

  uint8_t status() override;
  bool write(std::string_view bytes) override;

  const std::string& path() const { return path_; }

 private:
  enum class Kind { None, ParallelDevice, UsbDevice, File };
  bool openIfNeeded();

  std::string path_;
  int timeoutMs_;
  bool timedOut_ = false;
  Kind kind_ = Kind::None;
  FileDescriptor fd_;
};

// The printer's name: the ZEMLO_PRINTER setting when given, else
// /dev/usb/lp0 or /dev/lp0, the first that exists, else "none".
std::string choosePrinterPath(const char* setting,
                              const std::function<bool(const std::string&)>& exists);
// choosePrinterPath over the environment and the file system.
std::string printerPathFromEnvironment();

}  // namespace zemlo
