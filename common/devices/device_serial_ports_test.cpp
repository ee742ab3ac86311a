/*
 * Exercises the ports on temporary files and on Linux device nodes, covering append, absent ports
 * and failed writes.
 */
#include "device_serial_ports.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

TEST(DeviceSerialPorts, FilePortOpensAndAppends) {
  TemporaryDirectory dir;
  const std::string com1 = dir.file("COM1.TXT");
  writeTestFile(com1, "before\r\n");
  DeviceSerialPorts ports(com1, dir.file("COM2.TXT"));

  // A write does not open the port, so "early" must not appear in the contents compared below.
  EXPECT_FALSE(ports.write(1, "early")) << "not open yet";
  ASSERT_TRUE(ports.open(1));
  EXPECT_TRUE(ports.open(1)) << "opening again keeps the port";
  EXPECT_TRUE(ports.write(1, "COM1 OK\r\n"));
  EXPECT_TRUE(ports.write(1, "OPEN UP\r\n"));
  EXPECT_EQ(readTestFile(com1), "before\r\nCOM1 OK\r\nOPEN UP\r\n");

  ASSERT_TRUE(ports.open(2));  // created
  EXPECT_TRUE(ports.write(2, "COM2 OK\r\n"));
  EXPECT_EQ(readTestFile(dir.file("COM2.TXT")), "COM2 OK\r\n");
}

TEST(DeviceSerialPorts, MissingDeviceOrBadNameIsAbsent) {
  TemporaryDirectory dir;
  // The directory no-dir does not exist, so opening COM2.TXT for appending cannot create it.
  DeviceSerialPorts ports("/dev/zemlo-no-such-tty", dir.file("no-dir/COM2.TXT"));
  EXPECT_FALSE(ports.open(1));
  EXPECT_FALSE(std::filesystem::exists("/dev/zemlo-no-such-tty"));
  EXPECT_FALSE(ports.open(2));
  EXPECT_FALSE(ports.write(1, "OPEN UP\r\n"));
  // Ports 3 and 0 lie just outside the valid 1 and 2.
  EXPECT_FALSE(ports.open(3));
  EXPECT_FALSE(ports.write(0, "x"));
}

TEST(DeviceSerialPorts, CharacterDeviceOpensWriteOnly) {
  DeviceSerialPorts ports("/dev/null", "/dev/null");
  ASSERT_TRUE(ports.open(2));
  EXPECT_TRUE(ports.write(2, "OPEN UP\r\n"));
}

TEST(DeviceSerialPorts, FailingWriteIsReported) {
  // /dev/full opens normally but refuses written data as if the disk were full, so the failure
  // shows in write and not in open.
  DeviceSerialPorts ports("/dev/full", "/dev/null");
  ASSERT_TRUE(ports.open(1));
  EXPECT_FALSE(ports.write(1, "COM1 OK\r\n"));
}

}  // namespace
}  // namespace zemlo
