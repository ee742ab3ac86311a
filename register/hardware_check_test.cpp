/*
 * Runs the hardware check and the drawer signal against scripted ports, printer, screen and sound.
 * A typical test sets the port word, fills the drawer flags with probe(), runs hardwareCheck and
 * then openDrawer, and compares flags, screen text, port output, bells and tones. Write failures
 * are switched on before or after the check, depending on which step should meet them. The last
 * test covers how printText treats a failed write.
 */
#include "hardware_check.h"

#include <gtest/gtest.h>

#include "common/base/runtime_error.h"
#include "printer_output.h"
#include "register_test_support.h"

namespace zemlo {
namespace {

class HardwareCheckTest : public ::testing::Test, public RegisterFixture {
 protected:
  // The ports as the start-up probes leave them.
  void probe() {
    // Both flags can start out true, so the tests see whether hardwareCheck clears the one for the
    // port that is not chosen.
    state.com1Drawer = scripted.serial.open(1);
    state.com2Drawer = scripted.serial.open(2);
  }
  int lowTones() const {
    int count = 0;
    for (int tone : scripted.sound.tones) count += tone == 293;
    return count;
  }
};

// "printer is ready" is one character shorter than "printer not ready", hence the trailing blank
// in its 17 columns.
struct CheckCase {
  const char* drawerPort;
  bool printerReady;
  bool com1Fails, com2Fails;
  const char* printerLine;  // columns 31-47 of line 12
  int drawerLine;
  const char* drawerText;   // from column 24 of drawerLine
  bool com1Drawer, com2Drawer;
};

TEST_F(HardwareCheckTest, ScreenAndFlagsFollowTheDrawerPort) {
  const CheckCase cases[] = {
      {"SERIAL0", true, false, false, "printer is ready ", 15, "   NO cash register connected ", false, false},
      {"SERIAL0", false, false, false, "printer not ready", 15, "   NO cash register connected ", false, false},
      {"SERIAL1", true, false, false, "printer is ready ", 15, " A cash register found on COM1", true, false},
      {"SERIAL1", true, true, false, "printer is ready ", 15, "NO cash register found on COM1", false, false},
      {"SERIAL2", true, false, false, "printer is ready ", 16, " A cash register found on COM2", false, true},
  };
  for (const CheckCase& c : cases) {
    // Fresh ports and cleared tones in each round keep output, failures and counts from carrying
    // over.
    scripted.serial.com1 = ScriptedPort{};
    scripted.serial.com2 = ScriptedPort{};
    scripted.serial.com1.failWrites = c.com1Fails;
    scripted.serial.com2.failWrites = c.com2Fails;
    scripted.printer.statusByte = c.printerReady ? kPrinterReadyStatus : 0x10;
    scripted.sound.tones.clear();
    state.settings.drawerPort = c.drawerPort;
    probe();
    hardwareCheck(state);
    SCOPED_TRACE(std::string(c.drawerPort) + (c.printerReady ? " ready" : " not ready"));
    EXPECT_EQ(text(14, 8, 52), "The program is testing the SERIAL and PARALLEL ports");
    EXPECT_EQ(text(31, 12, 17), c.printerLine);
    EXPECT_EQ(text(24, c.drawerLine, 30), c.drawerText);
    EXPECT_EQ(state.printerIsReady, c.printerReady);
    EXPECT_EQ(state.com1Drawer, c.com1Drawer);
    EXPECT_EQ(state.com2Drawer, c.com2Drawer);
    // One drawer flag is always false for a valid port word.
    EXPECT_EQ(lowTones(), 1);
  }
  // The ports were renewed for each case, so this is the output of the last case alone.
  EXPECT_EQ(scripted.serial.com2.output, "COM2 OK\r\n");
}

TEST_F(HardwareCheckTest, UnknownPortWordKeepsBothProbes) {
  state.settings.drawerPort = "SERIAL9";
  probe();
  hardwareCheck(state);
  EXPECT_TRUE(state.com1Drawer);
  EXPECT_TRUE(state.com2Drawer);
  // The printer and both drawer flags are set, so the check has nothing to sound a tone for.
  EXPECT_EQ(lowTones(), 0);
  openDrawer(state);
  EXPECT_EQ(scripted.serial.com1.output, "OPEN UP\r\n");
  EXPECT_EQ(scripted.serial.com2.output, "OPEN UP\r\n");
  // Two bells for each of the two ports signalled.
  EXPECT_EQ(scripted.terminal.bells, 4);
}

TEST_F(HardwareCheckTest, PrinterTestLineBytes) {
  printerTestLine(state);
  EXPECT_EQ(scripted.printer.output, std::string(31, '-') + "\r\n\r\n\r\n\r\n");
  EXPECT_EQ(text(13, 19, 50), "The printer will now print a line and feed 3 lines");
}

// Without a configured drawer a single bell is the whole signal: no tone and no message.
TEST_F(HardwareCheckTest, DrawerOnSerial0RingsOnce) {
  state.settings.drawerPort = "SERIAL0";
  openDrawer(state);
  EXPECT_EQ(scripted.terminal.bells, 1);
  EXPECT_EQ(lowTones(), 0);
}

TEST_F(HardwareCheckTest, DrawerOnSerial2SendsOpenUpAndRingsTwice) {
  state.settings.drawerPort = "SERIAL2";
  probe();
  hardwareCheck(state);
  openDrawer(state);
  // The port first receives the test line from the check, then the signal.
  EXPECT_EQ(scripted.serial.com2.output, "COM2 OK\r\nOPEN UP\r\n");
  EXPECT_EQ(scripted.serial.com1.output, "");
  EXPECT_EQ(scripted.terminal.bells, 2);
}

// The failed test write clears com1Drawer, so openDrawer does not write to the port again and
// reports the drawer on the screen instead of throwing.
TEST_F(HardwareCheckTest, DrawerThatFailedItsTestIsReportedMissing) {
  state.settings.drawerPort = "SERIAL1";
  scripted.serial.com1.failWrites = true;
  probe();
  hardwareCheck(state);
  // Drops the check's own tone, so that the count below belongs to openDrawer.
  scripted.sound.tones.clear();
  scripted.console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  openDrawer(state);
  EXPECT_EQ(text(30, 23, 21), "No cash drawer found!");
  EXPECT_EQ(lowTones(), 1);
  EXPECT_EQ(scripted.terminal.bells, 0);
}

TEST_F(HardwareCheckTest, FailingOpenUpAfterAGoodTestStopsWithError101) {
  state.settings.drawerPort = "SERIAL1";
  probe();
  hardwareCheck(state);
  // Failing only now leaves com1Drawer true from the good test, so openDrawer tries the write and
  // throws.
  scripted.serial.com1.failWrites = true;
  try {
    openDrawer(state);
    // Reached only when openDrawer returns normally.
    FAIL() << "no runtime error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), 101);
  }
}

TEST(PrinterOutput, AFailedWriteStopsUnlessThePrinterWentNotReady) {
  RegisterFixture fixture;
  fixture.scripted.printer.failWrites = true;
  fixture.state.printerIsReady = true;
  // The write fails in both calls, and the printer's status decides the outcome: here the failure
  // is thrown, while with the status set below printText clears printerIsReady and returns.
  EXPECT_THROW(printText(fixture.state, "line\r\n"), RuntimeError);

  fixture.scripted.printer.statusByte = 0x09;  // time-out and I/O error
  EXPECT_NO_THROW(printText(fixture.state, "line\r\n"));
  EXPECT_FALSE(fixture.state.printerIsReady);
}

}  // namespace
}  // namespace zemlo
