/*
 * Lets the user edit four settings in turn on one screen: currency sign, rounding code, docket
 * width and push-out lines. Each editor shows a hint on the message line, selects its field, reads
 * it through session.editor and writes the result straight into session.settings. A field left
 * unchanged falls back on the stored value, so a repeated pass starts from what the last one left.
 * The round ends when askDoItAgain returns false.
 */
#include <algorithm>
#include <string>

#include "setup/settings_forms.h"
#include "setup/setup_screen.h"

namespace zemlo {

namespace {

constexpr int kFieldLeft = 55, kFieldRight = 57;
constexpr int kSignLine = 12, kRoundingLine = 14, kWidthLine = 16, kPushOutLine = 18;
constexpr int kMessageLine = 21;

constexpr ScreenText kDenominationTexts[] = {
    {35, 4, kLightGreen, "S E T U P"},
    {24, 6, kGreen, "for denomination, width of docket,"},
    {19, 8, kGreen, "lines of docket push out and rounding future."},
    {11, 23, kCyan, "Press ENTER to accept the default, or type over to correct."},
    {8, 10, kYellow, "Please type the:"},
    {22, 12, kYellow, "denomination of your country   "},
    {22, 14, kYellow, "R ounding or N o rounding code "},
    {22, 16, kYellow, "width of the docket print out  "},
    {22, 18, kYellow, "No. of lines to push out docket"},
};

void message(SetupSession& session, int column, std::string_view text) {
  showMessage(session.console, 5, 78, kMessageLine, column, text);
}

void showValue(SetupSession& session, int line, Colour colour, const std::string& text) {
  showValueField(session.console, kFieldLeft, kFieldRight, line, colour, text);
}

void showValues(SetupSession& session) {
  const ShopSettings& s = session.settings;
  showValue(session, kSignLine, kBlack, s.currencySign);
  showValue(session, kRoundingLine, kBlack, std::string(1, s.roundingCode));
  showValue(session, kWidthLine, kBlack, std::to_string(s.docketWidth));
  showValue(session, kPushOutLine, kBlack, std::to_string(s.pushOutLines));
}

void editCurrencySign(SetupSession& session) {
  message(session, 18, "Type the currency sign used in your country.");
  selectField(session.console, kFieldLeft, kFieldRight, kSignLine, kBlue);
  session.editor.editField(2);
  if (!session.editor.fieldUnchanged()) session.settings.currencySign = session.editor.fieldText();
  showValue(session, kSignLine, kBlue, session.settings.currencySign);
}

void editRoundingCode(SetupSession& session) {
  message(session, 5, "  Type   \"R\"  if you want the totals rounded up or  \"N\" , if you do not.");
  for (;;) {
    selectField(session.console, kFieldLeft, kFieldRight - 1, kRoundingLine, kBlue);
    session.editor.editKey();
    // An unchanged field is judged by the stored code, so Enter is accepted only when that code is
    // already R or N. With anything else stored, the loop goes on until one of the two letters is
    // typed.
    const int key = session.editor.fieldUnchanged()
                        ? static_cast<uint8_t>(session.settings.roundingCode)
                        : session.editor.lastKey();
    if (key == 'R' || key == 'N') {
      session.settings.roundingCode = static_cast<char>(key);
      break;
    }
    showErrorText(session.console, kRoundingLine, session.errorText);
  }
  showValue(session, kRoundingLine, kBlue, std::string(1, session.settings.roundingCode));
  clearErrorText(session.console, kRoundingLine);
}

// Reads a whole number into `value`, typed in `colour`, until the entry is
// a number or Enter; a wrong entry sets it to 0 and shows the error text.
void editWholeNumber(SetupSession& session, int line, Colour colour, int& value) {
  for (;;) {
    selectField(session.console, kFieldLeft, kFieldRight, line, colour);
    session.editor.editField(2);
    if (session.editor.fieldUnchanged()) return;
    if (const auto number = parseWholeNumber(session.editor.fieldText())) {
      value = *number;
      return;
    }
    // The 0 is already the stored value when the field is asked again, so Enter after a wrong
    // entry returns with 0 and not with the earlier number. The width then becomes 34 by its
    // clamp, and the push-out count stays 0.
    value = 0;
    showErrorText(session.console, line, session.errorText);
  }
}

void editDocketWidth(SetupSession& session) {
  message(session, 5, "  Type a number \"34 - 39\" for small docket, or \"40\" for normal docket.");
  // A reference into the settings: both the entry and the clamp below change the setting itself.
  int& width = session.settings.docketWidth;
  editWholeNumber(session, kWidthLine, kBlue, width);
  // Applied after a plain Enter too, so an old setting outside the range is also brought in: 20
  // becomes 34 and 80 becomes 40.
  width = std::clamp(width, 34, 40);
  showValue(session, kWidthLine, kBlue, std::to_string(width));
  clearErrorText(session.console, kWidthLine);
}

void editPushOutLines(SetupSession& session) {
  message(session, 11, "Number of lines you want the finished docket be pushed out.");
  int& lines = session.settings.pushOutLines;
  editWholeNumber(session, kPushOutLine, kBlack, lines);  // typed in black, unlike the width
  // A negative count becomes 0; no upper limit is set here.
  lines = std::max(lines, 0);
  showValue(session, kPushOutLine, kBlue, std::to_string(lines));
  clearErrorText(session.console, kPushOutLine);
}

}  // namespace

void denominationSetup(SetupSession& session) {
  drawSetupFrame(session.console);
  writeTexts(session.console, kDenominationTexts);
  // The frame and the fixed texts are drawn once; a repeated pass redraws only the values.
  do {
    std::string& sign = session.settings.currencySign;
    // The emptiness test comes first so that sign[0] is looked at only when there is a character.
    // The cast matters where char is signed: code 156 would be -100 there and count as a control
    // character.
    if (sign.empty() || static_cast<uint8_t>(sign[0]) < ' ') sign = "$ ";
    showValues(session);
    editCurrencySign(session);
    editRoundingCode(session);
    editDocketWidth(session);
    editPushOutLines(session);
  } while (askDoItAgain(session, kMessageLine));
}

}  // namespace zemlo
