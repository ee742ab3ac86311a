/*
 * Runs the form for the low stock number, the tax rate and the three discounts. The frame and
 * fixed texts are drawn once; each pass then shows the values in black, edits the stock number,
 * then the rates, and asks whether to go round again. A wrong stock number restarts the pass,
 * while a wrong rate is asked again on the spot.
 */
#include <algorithm>
#include <string>

#include "setup/settings_forms.h"
#include "setup/setup_screen.h"

namespace zemlo {

namespace {

constexpr int kFieldLeft = 55;
constexpr int kStockLine = 10, kTaxLine = 12;
constexpr int kMessageLine = 21;
constexpr int kRateChars = 5;

constexpr ScreenText kStockTaxTexts[] = {
    {35, 3, kLightGreen, "S E T U P"},
    {11, 5, kGreen, "for low stock warning, tax rate and low-medium-high discount,"},
    {8, 8, kYellow, "Please type the:"},
    {22, 10, kYellow, "number for low stock warning   "},
    {22, 12, kYellow, "rate of tax to add to the total"},
    {22, 14, kYellow, "number of low discount         "},
    {22, 16, kYellow, "number of medium discount      "},
    {22, 18, kYellow, "number of high discount        "},
    {11, 23, kCyan, "Press ENTER to accept the default, or type over to correct."},
};

// A rate field: its line, its message and the value it edits.
struct RateField {
  int line;
  int messageColumn;
  std::string_view message;
  Amount ShopSettings::*rate;
  Amount ceiling;  // above 99 a rate becomes this
};

// Rates are shown and asked in this order. The lines must match those of the labels in
// kStockTaxTexts.
const RateField kRateFields[] = {
    {kTaxLine, 19, "Type the rate of tax to add to each article.", &ShopSettings::taxRate,
     Amount::fromInteger(99)},
    {14, 12, "Type the rate of low discount to deduct from an article.",
     &ShopSettings::lowDiscount, Amount::fromInteger(100)},
    {16, 11, "Type the rate of medium discount to deduct from an article.",
     &ShopSettings::mediumDiscount, Amount::fromInteger(100)},
    {18, 12, "Type the rate of high discount to deduct from an article.",
     &ShopSettings::highDiscount, Amount::fromInteger(100)},
};

void showStock(SetupSession& session, Colour colour) {
  showValueField(session.console, kFieldLeft, 57, kStockLine, colour,
            std::to_string(session.settings.lowStockFactor));
}

// A rate of 100.00 fills all six columns, 55 to 60, so it needs showValueField to stay visible.
void showRate(SetupSession& session, const RateField& field, Colour colour) {
  showValueField(session.console, kFieldLeft, 60, field.line, colour,
            (session.settings.*field.rate).toFixed(2));
}

void showValues(SetupSession& session) {
  showStock(session, kBlack);
  for (const RateField& field : kRateFields) showRate(session, field, kBlack);
}

// Returns false when the entry was not a whole number: the caller starts
// again from showing the values.
bool editLowStock(SetupSession& session) {
  showMessage(session.console, 5, 78, kMessageLine, 7,
              "Type the % No., when to activate the low stock warning (no decimal).");
  // The low-stock and rate fields are typed in black; accepted values turn blue.
  selectField(session.console, kFieldLeft, 58, kStockLine, kBlack);
  session.editor.editField(3);
  // Removes the error text of an earlier wrong try, which restarting the pass leaves on the
  // screen.
  clearToBlack(session.console, 60, 75, kStockLine);
  int& factor = session.settings.lowStockFactor;
  if (!session.editor.fieldUnchanged()) {
    const auto number = parseWholeNumber(session.editor.fieldText());
    if (!number) {
      showErrorText(session.console, kStockLine, session.errorText);
      // The restarted pass shows this 0 in place of the rejected entry.
      factor = 0;
      return false;
    }
    factor = *number;
  }
  // Applies to an unchanged field too, so a stored number out of range is corrected: 250 becomes
  // 100 and -5 becomes 0.
  factor = std::clamp(factor, 0, 100);
  showStock(session, kBlue);
  clearErrorText(session.console, kStockLine);
  return true;
}

void editRate(SetupSession& session, const RateField& field) {
  Amount& rate = session.settings.*field.rate;
  showMessage(session.console, 5, 78, kMessageLine, field.messageColumn, field.message);
  for (;;) {
    selectField(session.console, kFieldLeft, 60, field.line, kBlack);
    session.editor.editField(kRateChars);
    // Accepts the rate as it stands, which after a wrong entry is the reset one, not the one first
    // shown.
    if (session.editor.fieldUnchanged()) break;
    if (const auto value = parseRate(session.editor.fieldText())) {
      rate = *value;
      break;
    }
    showErrorText(session.console, field.line, session.errorText);
    rate = Amount();
    showStock(session, kBlue);
  }
  // Exactly 99 stays, but 99.50 becomes 99 for tax and 100 for a discount.
  if (rate > Amount::fromInteger(99)) rate = field.ceiling;
  if (rate.isNegative()) rate = Amount();
  // Repaints from the setting, so a corrected rate replaces the typed one.
  showRate(session, field, kBlue);
  clearErrorText(session.console, field.line);
}

}  // namespace

void stockTaxDiscountSetup(SetupSession& session) {
  drawSetupFrame(session.console);
  writeTexts(session.console, kStockTaxTexts);
  for (;;) {
    showValues(session);
    if (!editLowStock(session)) continue;  // a wrong entry starts again from the values
    for (const RateField& field : kRateFields) editRate(session, field);
    // The question takes over the message line; the next pass clears it with its first message.
    if (!askDoItAgain(session, kMessageLine)) return;
  }
}

}  // namespace zemlo
