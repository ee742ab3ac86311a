/*
 * Checks the two status conversions and the ready test against tables of raw bytes, with a
 * scripted printer supplying the status for the last.
 */
#include "printer.h"

#include <gtest/gtest.h>

#include "scripted_devices.h"

namespace zemlo {
namespace {

struct StatusCase {
  uint8_t raw;
  uint8_t pc;
  const char* what;
};

// For the first row, DF xor 48 is 97, and masking with F8 leaves 90, which is ready.
TEST(PrinterStatus, ParallelStatusRegisterMapsToPcByte) {
  const StatusCase cases[] = {
      {0xDF, 0x90, "idle and selected: ready, low bits dropped"},
      {0xD8, 0x90, "idle and selected, low bits clear"},
      {0x9F, 0xD0, "acknowledging a byte"},
      {0x5F, 0x10, "busy"},
      {0xFF, 0xB0, "out of paper"},
      {0xD7, 0x98, "error line active"},
      {0xCF, 0x80, "off line"},
      {0x48, 0x00, "busy, off line, nothing else"},
  };
  for (const StatusCase& c : cases) {
    EXPECT_EQ(pcStatusFromParallel(c.raw), c.pc) << c.what;
  }
}

// Not-busy is set in each result, and a clear bit 3 means an error, so a raw 00 gives 80 plus 08,
// or 88.
TEST(PrinterStatus, UsbPortStatusMapsToPcByte) {
  const StatusCase cases[] = {
      {0x18, 0x90, "selected, no error: ready"},
      {0x38, 0xB0, "paper empty"},
      {0x08, 0x80, "not selected"},
      {0x10, 0x98, "error"},
      {0x00, 0x88, "not selected and error"},
      {0xDF, 0x90, "vendor bits ignored"},
  };
  for (const StatusCase& c : cases) {
    EXPECT_EQ(pcStatusFromUsb(c.raw), c.pc) << c.what;
  }
}

TEST(PrinterStatus, ReadyOnlyAtNinetyHex) {
  const std::pair<uint8_t, bool> cases[] = {
      {0x90, true}, {0xD0, false}, {0x10, false}, {0x80, false},
      {0x91, false}, {0x98, false}, {0xB0, false}, {0x00, false},
  };
  // One printer serves all the rows, so its request count at the end shows that printerReady asks
  // for the status once per call.
  ScriptedPrinter printer;
  for (auto [status, ready] : cases) {
    printer.statusByte = status;
    EXPECT_EQ(printerReady(printer), ready) << std::hex << int(status);
  }
  EXPECT_EQ(printer.statusRequests, 8);
}

}  // namespace
}  // namespace zemlo
