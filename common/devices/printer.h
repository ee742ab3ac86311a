// The line printer: a byte stream and a PC-style status byte.
#pragma once

#include <cstdint>
#include <string_view>

namespace zemlo {

inline constexpr uint8_t kPrinterReadyStatus = 0x90;  // not busy and selected

class Printer {
 public:
  virtual ~Printer() = default;
  // The PC printer status byte (bit 7 not busy, 6 acknowledge, 5 paper out,
  // 4 selected, 3 I/O error, 0 time-out).
  virtual uint8_t status() = 0;
  // Sends bytes unchanged. Returns false when the write failed.
  virtual bool write(std::string_view bytes) = 0;
};

// True iff the printer's status byte is exactly 90 hexadecimal.
bool printerReady(Printer& printer);

// The PC status byte for the status register of a parallel port as the
// LPGETSTATUS ioctl reports it: bits 6 and 3 inverted, bits 2-0 cleared.
uint8_t pcStatusFromParallel(uint8_t portStatus);
// The PC status byte for a USB printer's port-status byte (paper-out 0x20,
// select 0x10, not-error 0x08), with not-busy assumed.
uint8_t pcStatusFromUsb(uint8_t portStatus);

}  // namespace zemlo
