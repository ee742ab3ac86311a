#include <string>

#include "setup/settings_forms.h"
#include "setup/setup_screen.h"

namespace zemlo {

namespace {

constexpr int kCodeLeft = 53, kCodeRight = 54;
constexpr int kNameLeft = 56, kNameRight = 65;
constexpr int kNameChars = 9;

int salespersonLine(int index) { return 9 + 2 * index; }  // index 0-4

void drawSalespersonForm(SetupSession& session) {
  Console& console = session.console;
  drawSetupFrame(console);
  writeAt(console, 22, 5, "S A L E S   P E R S O N   S E T U P", kBlack, kLightGreen);
  writeAt(console, 4, 20, "Type over the code and name for each Sales-person or press ENTER to except.",
          kBlack, kCyan);
  writeAt(console, 23, 22, "Type X's, if the code is not used.", kBlack, kCyan);
  for (int n = 0; n < 5; ++n) {
    const int line = salespersonLine(n);
    writeAt(console, 12, line, "Code and name for Sales-person " + std::to_string(n + 1), kBlack, kYellow);
    showField(console, kCodeLeft, kCodeRight, line, kBlack,
              std::string(1, session.settings.salespersonCode[n]));
    showField(console, kNameLeft, kNameRight, line, kBlack, session.settings.salespersonName[n]);
  }
}

void editSalesperson(SetupSession& session, int n) {
  Console& console = session.console;
  ShopSettings& settings = session.settings;
  const int line = salespersonLine(n);
  selectField(console, kCodeLeft, kCodeRight, line, kBlue);
  session.editor.editKey();
  // A letter (upper-cased by the editor) becomes the code; any other key
  // keeps the old one. Finalize tells a salesperson's sale records by their
  // letter: a digit code lost the sales from SPERSON.EVC, and "$", "@", "#"
  // or "*" would make them read as expenses, returns, totals or starts.
  const int key = session.editor.lastKey();
  if (key >= 'A' && key <= 'Z') settings.salespersonCode[n] = static_cast<char>(key);
  showField(console, kCodeLeft, kCodeRight, line, kBlue, std::string(1, settings.salespersonCode[n]));
  selectField(console, kNameLeft, kNameRight, line, kBlue);
  session.editor.editField(kNameChars);
  if (!session.editor.fieldUnchanged()) settings.salespersonName[n] = session.editor.fieldText();
  showField(console, kNameLeft, kNameRight, line, kBlue, settings.salespersonName[n]);
}

}  // namespace

void salespersonSetup(SetupSession& session) {
  for (;;) {
    drawSalespersonForm(session);
    for (int n = 0; n < 5; ++n) editSalesperson(session, n);
    writeAt(session.console, 12, 22, "Do you want to do it again?  Y/N              ", kBlack, kLightRed);
    selectField(session.console, 53, 55, 22, kBlack);
    session.console.clearArea();
    if (session.editor.readAnswer() == 'N') return;
  }
}

}  // namespace zemlo
