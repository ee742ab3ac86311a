#include "printer.h"

namespace zemlo {

namespace {

// Bits of the PC printer status byte.
constexpr uint8_t kNotBusy = 0x80;
constexpr uint8_t kPaperOut = 0x20;
constexpr uint8_t kSelected = 0x10;
constexpr uint8_t kIoError = 0x08;

// The parallel port's status register carries acknowledge (bit 6) and error
// (bit 3) active low; the PC status byte reports both active high and leaves
// the three low bits to the time-out flag, which a register read never sets.
constexpr uint8_t kParallelInverted = 0x48;
constexpr uint8_t kParallelKept = 0xF8;

// Bits of a USB printer's port-status byte (paper empty, select, not error).
constexpr uint8_t kUsbPaperEmpty = 0x20;
constexpr uint8_t kUsbSelect = 0x10;
constexpr uint8_t kUsbNotError = 0x08;

}  // namespace

bool printerReady(Printer& printer) { return printer.status() == kPrinterReadyStatus; }

uint8_t pcStatusFromParallel(uint8_t portStatus) {
  return static_cast<uint8_t>((portStatus ^ kParallelInverted) & kParallelKept);
}

uint8_t pcStatusFromUsb(uint8_t portStatus) {
  // A USB printer reports no busy line: its driver queues the bytes.
  uint8_t status = kNotBusy;
  if (portStatus & kUsbPaperEmpty) status |= kPaperOut;
  if (portStatus & kUsbSelect) status |= kSelected;
  if (!(portStatus & kUsbNotError)) status |= kIoError;
  return status;
}

}  // namespace zemlo
