/*
 * Asks how the cash drawer is connected and stores the answer as drawerPort in the session's
 * settings. The typed digit is appended to a fixed word, so key 1 gives SERIAL1.
 */
#include "common/console/console_routines.h"
#include "setup/settings_forms.h"
#include "setup/setup_screen.h"

namespace zemlo {

namespace {

constexpr ScreenText kCashDrawerTexts[] = {
    {23, 5, kLightGreen, "C A S H - D R A W E R   S E T U P"},
    {15, 7, kGreen, "The cash drawer can be connected to a serial port,"},
    {30, 9, kGreen, "or a docket printer."},
    {8, 12, kYellow, "No cash drawer, or cash drawer connected to printer then press \" 0 \""},
    {8, 15, kYellow, "Cash drawer and the printer is a parallel printer,  then press \" 1 \""},
    {8, 18, kYellow, "Cash drawer and the printer is a serial printer,  then press   \" 2 \""},
};

}  // namespace

void cashDrawerSetup(SetupSession& session) {
  Console& console = session.console;
  drawSetupFrame(console);
  writeTexts(console, kCashDrawerTexts);
  selectField(console, 40, 42, 21, kBlue);
  console.clearArea();
  // There is no way to keep the old port: a digit must be typed every time.
  int key = 0;
  // The key is compared as a character code. Enter (13) and Escape (27) lie below '0', so they are
  // passed over without a message like other keys outside the range.
  do {
    key = console.readKey();
  } while (key < '0' || key > '2');
  session.settings.drawerPort = "SERIAL" + std::string(1, static_cast<char>(key));
  console.writeChar(static_cast<uint8_t>(key));
  pressAnyKey(console, PressAnyKeyStyle::GreyBarThenBlackScreen);
}

}  // namespace zemlo
