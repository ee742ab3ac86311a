// The cash drawer and the hardware check: the start-up screen that tests the
// printer and the drawer's serial port, the printer's test line, and the
// drawer signal at the end of every transaction.
#pragma once

#include "register_state.h"

namespace zemlo {

inline constexpr const char* kNoSerialDrawer = "SERIAL0";
inline constexpr const char* kDrawerOnCom1 = "SERIAL1";
inline constexpr const char* kDrawerOnCom2 = "SERIAL2";

// The check screen: sets printerIsReady, com1Drawer and com2Drawer.
void hardwareCheck(RegisterState& state);
// A note on the screen and 31 dashes and four line ends on the printer.
void printerTestLine(RegisterState& state);
// "OPEN UP" to each drawer port found, a bell on the screen otherwise.
// Throws RuntimeError(101) when the signal cannot be written to a port
// whose test write succeeded.
void openDrawer(RegisterState& state);

}  // namespace zemlo
