/*
 * Tests the printer and the drawer's serial port on a screen of its own, and sends the opening
 * signal to the drawer. The check leaves its results in com1Drawer and com2Drawer, and openDrawer
 * picks its ports by those flags alone, so the check belongs before it. The port setting is looked
 * at again only when neither flag is set, to tell a missing drawer from one that was not
 * configured.
 */
#include "hardware_check.h"

#include <string>

#include "common/console/console_routines.h"
#include "common/console/key_codes.h"
#include "common/base/runtime_error.h"
#include "printer_output.h"
#include "sale_screen.h"

namespace zemlo {

namespace {

constexpr int kTestDashes = 31;

// Writes the port's test line; on the screen "A cash register found on
// COMn" at the given line, turned into "NO cash register ..." on failure.
bool testDrawerPort(RegisterState& state, int port, int line) {
  Console& console = state.console();
  const std::string name = "COM" + std::to_string(port);
  // Only the success of the write counts; no reply is read from the port.
  const bool answered = state.platform.serial.write(port, name + " OK\r\n");
  console.moveCursor(25, line);
  console.writeText("A cash register found on " + name);
  if (!answered) {
    // One column to the left, so that "NO" covers the blank and the "A" at column 25.
    console.moveCursor(24, line);
    console.writeText("NO");
  }
  return answered;
}

// Any other port word leaves both flags as they were before the check.
void checkDrawerPort(RegisterState& state) {
  const std::string& port = state.settings.drawerPort;
  if (port == kNoSerialDrawer) {
    state.console().moveCursor(27, 15);
    state.console().writeText("NO cash register connected");
    state.com1Drawer = false;
    state.com2Drawer = false;
  } else if (port == kDrawerOnCom1) {
    state.com1Drawer = testDrawerPort(state, 1, 15);
    state.com2Drawer = false;
  } else if (port == kDrawerOnCom2) {
    state.com2Drawer = testDrawerPort(state, 2, 16);
    state.com1Drawer = false;
  }
}

void signalDrawer(RegisterState& state, int port) {
  Console& console = state.console();
  // Throwing here skips the bells and, when COM1 fails, the signal to COM2.
  if (!state.platform.serial.write(port, "OPEN UP\r\n"))
    throw RuntimeError(RuntimeError::kWriteFailed, "COM" + std::to_string(port), 0);
  console.writeChar(kBell);
  console.pause(console.pauses.shortPause);
  console.writeChar(kBell);
  console.writeText("\r\n");
}

}  // namespace

void hardwareCheck(RegisterState& state) {
  Console& console = state.console();
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  console.clearArea();
  drawDoubleFrame(console, 2, 1, 79, 25, kBlue, kWhite);
  readTimeText(console);
  drawHeaderClock(console);
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  console.moveCursor(14, 8);
  console.writeText("The program is testing the SERIAL and PARALLEL ports");
  console.moveCursor(14, 9);
  console.writeText(std::string(52, '\xCD'));
  refreshPrinterReady(state);
  console.moveCursor(31, 12);
  console.writeText("printer is ready");
  if (!state.printerIsReady) {
    // "printer " fills columns 31 to 38, so "not ready" replaces "is ready" from column 39.
    console.moveCursor(39, 12);
    console.writeText("not ready");
  }
  checkDrawerPort(state);
  if (!state.printerIsReady || !state.com1Drawer || !state.com2Drawer) lowTone(console);
  console.pause(console.pauses.mediumPause);
}

void printerTestLine(RegisterState& state) {
  Console& console = state.console();
  console.moveCursor(13, 19);
  console.writeText("The printer will now print a line and feed 3 lines\r\n");
  // The first line end finishes the dashes; the other three feed the paper.
  printText(state, std::string(kTestDashes, '-') + "\r\n\r\n\r\n\r\n");
}

void openDrawer(RegisterState& state) {
  if (state.com1Drawer) signalDrawer(state, 1);
  if (state.com2Drawer) signalDrawer(state, 2);
  // A drawer that was signalled has already rung its two bells.
  if (state.com1Drawer || state.com2Drawer) return;
  Console& console = state.console();
  if (state.settings.drawerPort != kNoSerialDrawer) {
    lowTone(console);
    console.selectArea(1, 1, 80, 25, kBlue, kWhite);
    console.moveCursor(30, 23);
    console.writeText("No cash drawer found!");
  } else {
    console.writeChar(kBell);
  }
}

}  // namespace zemlo
