/*
 * Leads the user through setup from the start-up program to the finish screen, with one
 * SetupSession passed to every step. Loading fills the session's settings, the forms are then
 * called in a fixed order, and the last closing question writes the settings to SHOPDATA.EVC on
 * "Y". The closing answers steer two nested loops: the inner one repeats the docket forms, the
 * outer one the settings forms and help pages too.
 */
#include "setup/setup_flow.h"

#include "common/console/console_routines.h"
#include "common/devices/child_programs.h"
#include "setup/docket_forms.h"
#include "setup/sample_docket.h"
#include "setup/settings_forms.h"
#include "setup/setup_screen.h"

namespace zemlo {

namespace {

constexpr ScreenText kWarningTexts[] = {
    {3, 8, kYellow, "If this setup program does find a corrupt SHOPDATA file,  then it may \"hang\""},
    {3, 11, kYellow, "or stop with a runtime error.  If this should happen,  then please exit this"},
    {3, 14, kYellow, "program,  delete the file SHOPDATA.EVC and start ZEMSETUP.EXE again to start"},
    {25, 17, kYellow, "a new setup file SHOPDATA.EVC."},
};

constexpr ScreenText kQuestionTexts[] = {
    {18, 6, kLightGreen, "If you want to print a sample docket, then"},
    {18, 7, kLightGreen, "switch the printer on and press      Y / N"},
    {18, 10, kLightGreen, "Does the docket look  Ok,   or do you want"},
    {18, 11, kLightGreen, "to do the docket setup again?        Y / N"},
    {18, 14, kLightGreen, "Do you want to  go back  to the  beginning"},
    {18, 15, kLightGreen, "and do the whole setup again?        Y / N"},
    {18, 18, kLightGreen, "Do you want the changes  saved to the file"},
    {18, 19, kLightGreen, "SHOPDATA.EVC.\"N\" will loose changes. Y / N"},
};

void shopSettingsScreens(SetupSession& session) {
  salespersonSetup(session);
  cashDrawerSetup(session);
  denominationSetup(session);
  stockTaxDiscountSetup(session);
}

void docketScreens(SetupSession& session) {
  docketHeaderSetup(session);
  articlesAndTotalsSetup1(session);
  articlesAndTotalsSetup2(session);
  articlesAndTotalsSetup3(session);
  docketBottomSetup(session);
}

// A ready printer gets one empty line as a test. Otherwise only a message appears: the sample
// docket is still sent if the user asks for it.
void checkPrinterReady(SetupSession& session) {
  Console& console = session.console;
  session.printerIsReady = printerReady(session.platform.printer);
  if (session.printerIsReady) {
    session.platform.printer.write("\r\n");
    return;
  }
  // The area is the whole screen and is not cleared, so the questions stay visible around the
  // message and the cursor position counts in screen columns and lines.
  console.selectArea(1, 1, kScreenColumns, kScreenLines, kLightGrey, kRed);
  console.moveCursor(30, 8);
  console.writeText("No printer connected");
}

void showSetupCompleted(SetupSession& session) {
  drawSetupFrame(session.console);
  writeAt(session.console, 26, 11, "S E T U P   O F   Z E M L O", kBlack, kLightGreen);
  writeAt(session.console, 31, 14, "C O M P L E T E D", kBlack, kLightGreen);
  pressAnyKey(session.console, PressAnyKeyStyle::GreyBarThenBlackScreen);
  clearSetupScreen(session.console);
}

}  // namespace

void loadAndBackUpSettings(SetupSession& session) {
  clearSetupScreen(session.console);
  writeTexts(session.console, kWarningTexts);
  // A corrupt file stops the program here, with the warning on the screen.
  if (auto read = readShopSettings(SettingsExtent::kSetup)) {
    session.settings = std::move(*read);
    // Written before any form can change the settings, so the backup holds the values as loaded.
    writeShopSettingsBackup(session.settings);
  } else {
    // Without a file there is nothing to back up, and an existing SHOPDATA.OLD is left alone.
    session.settings = defaultShopSettings();
  }
}

bool askYesNo(SetupSession& session, int line) {
  selectField(session.console, 62, 63, line, kBlack);
  session.console.clearArea();
  // Any answer other than yes counts as no, Enter included, so Enter at the save question ends
  // setup without saving.
  return session.editor.readAnswer() == 'Y';
}

ClosingChoice askClosingQuestions(SetupSession& session) {
  drawSetupFrame(session.console);
  writeTexts(session.console, kQuestionTexts);
  checkPrinterReady(session);
  if (askYesNo(session, 7))
    printSampleDocket(session.console, session.platform.printer, session.settings);
  // Either "again" answer returns before the save question. The edits stay in the session, and the
  // next round starts from them.
  if (askYesNo(session, 11)) return ClosingChoice::kDocketAgain;
  if (askYesNo(session, 15)) return ClosingChoice::kWholeAgain;
  // Saving replaces SHOPDATA.EVC through a synced temporary file, so a
  // failed save leaves the old settings whole.
  if (askYesNo(session, 19)) writeShopSettings(session.settings);
  return ClosingChoice::kFinished;
}

int runSetup(Platform& platform) {
  SetupSession session(platform);
  session.console.setBreakChecking(false);
  runChildProgram(session.console, platform.children, "ZEMSTART.EXE", "SETUP");
  loadAndBackUpSettings(session);
  session.errorText = kWrongEntryText;
  pressAnyKey(session.console, PressAnyKeyStyle::GreyBarThenBlackScreen);
  // Set this way so that the outer loop runs at least once.
  ClosingChoice choice = ClosingChoice::kWholeAgain;
  while (choice == ClosingChoice::kWholeAgain) {
    shopSettingsScreens(session);
    showDocketHelpPage(session);
    showControlCodeHelpPage(session);
    do {
      docketScreens(session);
      choice = askClosingQuestions(session);
    } while (choice == ClosingChoice::kDocketAgain);
  }
  showSetupCompleted(session);
  return 0;
}

}  // namespace zemlo
