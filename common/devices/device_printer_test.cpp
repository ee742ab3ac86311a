#include "device_printer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

TEST(DevicePrinter, FileIsAlwaysReadyAndAppendedTo) {
  TemporaryDirectory dir;
  const std::string path = dir.file("PRINTER.TXT");
  {
    DevicePrinter printer(path);  // does not exist yet: created
    EXPECT_TRUE(printerReady(printer));
    EXPECT_TRUE(printer.write("line 1\r\n"));
    // Each write reaches the file at once, before the printer goes.
    EXPECT_EQ(readTestFile(path), "line 1\r\n");
  }
  DevicePrinter again(path);  // an existing file keeps its contents
  EXPECT_TRUE(printerReady(again));
  EXPECT_TRUE(again.write(std::string("\x1b" "E\xff" "2", 4)));
  EXPECT_EQ(readTestFile(path), std::string("line 1\r\n\x1b" "E\xff" "2", 12));
}

TEST(DevicePrinter, NoPrinterIsNeverReadyAndTakesNothing) {
  for (const char* name : {"none", "", "/dev/zemlo-no-such-printer"}) {
    DevicePrinter printer(name);
    EXPECT_FALSE(printerReady(printer)) << name;
    EXPECT_FALSE(printer.write("x")) << name;
  }
  // A missing device node is not replaced by a file.
  EXPECT_FALSE(std::filesystem::exists("/dev/zemlo-no-such-printer"));
}

TEST(DevicePrinter, DeviceThatCannotReportStatusIsNotReady) {
  DevicePrinter printer("/dev/null");  // a character device, but no printer
  EXPECT_EQ(printer.status(), kNoPrinterStatus);
  EXPECT_FALSE(printerReady(printer));
}

TEST(DevicePrinter, FailingDeviceWriteIsReported) {
  DevicePrinter printer("/dev/full");
  EXPECT_FALSE(printer.write("docket line\r\n"));
}

// A terminal device whose other side reads nothing stands for a printer
// that stopped taking bytes: its buffer fills and the write must give up.
TEST(DevicePrinter, AWriteThatNeverCompletesTimesOutAndThePrinterStaysNotReady) {
  int master = -1, slave = -1;
  char name[256] = {};
  ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
  ::close(slave);
  DevicePrinter printer(name, 100);
  EXPECT_FALSE(printer.write(std::string(1 << 20, 'x'))) << "more than the device buffer takes";
  EXPECT_EQ(printer.status(), kNoPrinterStatus);
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  char drained[4096];
  while (::read(master, drained, sizeof drained) > 0) {
  }
  EXPECT_FALSE(printer.write("x")) << "a timed-out printer takes nothing more";
  EXPECT_FALSE(printerReady(printer));
  ::close(master);
}

TEST(DevicePrinter, DirectoryIsNoPrinter) {
  TemporaryDirectory dir;
  DevicePrinter printer(dir.path().string());
  EXPECT_FALSE(printerReady(printer));
  EXPECT_FALSE(printer.write("x"));
}

TEST(DevicePrinter, ChoosesSettingThenUsbThenParallel) {
  struct Case {
    const char* setting;
    std::set<std::string> present;
    std::string chosen;
  };
  const Case cases[] = {
      {"/tmp/p.txt", {"/dev/usb/lp0", "/dev/lp0"}, "/tmp/p.txt"},
      {"none", {"/dev/usb/lp0"}, "none"},
      {nullptr, {"/dev/usb/lp0", "/dev/lp0"}, "/dev/usb/lp0"},
      {"", {"/dev/lp0"}, "/dev/lp0"},
      {nullptr, {}, "none"},
  };
  for (const Case& c : cases) {
    auto exists = [&](const std::string& path) { return c.present.contains(path); };
    EXPECT_EQ(choosePrinterPath(c.setting, exists), c.chosen);
  }
}

}  // namespace
}  // namespace zemlo
