/*
 * Probes ports on a scripted platform and compares the screen lines, the result and the port's
 * state. COM1 is probed before COM2, since its line end starts the line both share.
 */
#include "serial_ports.h"

#include <gtest/gtest.h>

#include "scripted_platform.h"

namespace zemlo {
namespace {

// Fills text to the 80 bytes of a screen line. The text may not be longer than 80, or the unsigned
// subtraction wraps round.
std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

TEST(ProbeSerialPort, WritesBothResultsOnOneNewLine) {
  struct Case {
    bool com1, com2;
    const char* line;
  };
  const Case cases[] = {
      {true, true, "  COM1 is OK  COM2 is OK"},
      {true, false, "  COM1 is OK  COM2 is not OK"},
      {false, true, "  COM1 is not OK  COM2 is OK"},
      {false, false, "  COM1 is not OK  COM2 is not OK"},
  };
  for (const Case& c : cases) {
    ScriptedPlatform scripted;
    scripted.serial.com1.exists = c.com1;
    scripted.serial.com2.exists = c.com2;
    EXPECT_EQ(probeSerialPort(scripted.console, scripted.serial, "COM1"), c.com1);
    EXPECT_EQ(probeSerialPort(scripted.console, scripted.serial, "COM2"), c.com2);
    EXPECT_EQ(scripted.line(1), padded(""));
    EXPECT_EQ(scripted.line(2), padded(c.line));
    EXPECT_EQ(scripted.serial.com1.isOpen, c.com1);
    EXPECT_EQ(scripted.serial.com2.isOpen, c.com2);
  }
}

TEST(ProbeSerialPort, OpenedPortTakesTextAndFailingWriteIsReported) {
  ScriptedPlatform scripted;
  // Failing writes do not stop the port from opening, so the probe still succeeds.
  scripted.serial.com2.failWrites = true;
  ASSERT_TRUE(probeSerialPort(scripted.console, scripted.serial, "COM1"));
  ASSERT_TRUE(probeSerialPort(scripted.console, scripted.serial, "COM2"));
  EXPECT_TRUE(scripted.serial.write(1, "COM1 OK\r\n"));
  EXPECT_FALSE(scripted.serial.write(2, "COM2 OK\r\n"));
  EXPECT_EQ(scripted.serial.com1.output, "COM1 OK\r\n");
  EXPECT_EQ(scripted.serial.com2.output, "");
}

TEST(ProbeSerialPort, UnknownNameIsNotOk) {
  ScriptedPlatform scripted;
  EXPECT_FALSE(probeSerialPort(scripted.console, scripted.serial, "COM3"));
  EXPECT_EQ(scripted.line(1), padded("  COM3 is not OK"));
  // The name is turned down before open is called on either port.
  EXPECT_EQ(scripted.serial.com1.openCalls + scripted.serial.com2.openCalls, 0);
}

}  // namespace
}  // namespace zemlo
