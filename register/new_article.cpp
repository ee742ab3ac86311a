// The NEW ARTICLES SCREEN: an article that is not in the price list, typed
// in with its description, code and prices. Once confirmed it goes on to
// the quantity entry of the sale like an article found by a lookup, with
// the typed prices (also for a code that is listed) and no stock test.
// Nothing is written to the price list.
#include <string>

#include "code_field.h"
#include "common/console/console_routines.h"
#include "entry_fields.h"
#include "sale_loop.h"
#include "sale_screen.h"
#include "side_screen_parts.h"
#include "side_screens.h"

namespace zemlo {
namespace {

constexpr TitleBox kTitle{26, 2, 54, 4, kGreen, kWhite, "    NEW ARTICLES SCREEN    ", 55, 2, 27};

constexpr ScreenLabel kLabels[] = {
    {13, 6, "Article description >"}, {13, 8, "Code No  >"},   {40, 8, "Whsale price >"},
    {13, 10, "Is this correct >"},    {40, 10, "Sales price >"},
};

enum class Step { kDescription, kCode, kWholesale, kSale, kConfirm, kDone };

void drawScreen(RegisterState& state) {
  Console& console = state.console();
  clearUpperWindow(console);
  fillWindow(console, 11, 13, 69, kBlack, kYellow);
  console.writeText("   Use RECORD to write this data to the PRICELIST asap.");
  drawTitleBox(console, kTitle);
  writeLabels(console, kLabels, kBlue, kWhite);
  writeInWindow(console, 28, 8, 34, kFieldBackground, kBlack, std::string(6, ' '));
  writeInWindow(console, 55, 10, 65, kFieldBackground, kBlack, std::string(10, ' '));
  writeInWindow(console, 55, 8, 65, kFieldBackground, kBlack, std::string(10, ' '));
  writeInWindow(console, 33, 10, 34, kFieldBackground, kBlack, " ");
}

// Clears a field's window in blue and makes it black on light grey.
void settleWindow(Console& console, int left, int line, int right) {
  fillWindow(console, left, line, right, kBlue, kBlue);
  console.selectArea(left, line, right, line, kFieldBackground, kBlack);
}

Step askDescription(RegisterState& state) {
  Console& console = state.console();
  fillWindow(console, 40, 6, 65, kCyan, kBlack);
  showHelp(state, 20, "Please enter the article description.");
  console.selectArea(40, 6, 65, 6, kCyan, kBlack);
  const std::string description = readDescriptionField(state);
  if (state.entry.entryCancelled) return Step::kDescription;
  fillWindow(console, 40, 6, 66, kBlue, kBlue);
  writeInWindow(console, 40, 6, 66, kFieldBackground, kBlack, description);
  state.sale.article.description = description;
  return Step::kCode;
}

Step askCode(RegisterState& state) {
  Console& console = state.console();
  showHelp(state, 20, "   Please enter the article code.");
  writeInWindow(console, 28, 8, 34, kCyan, kBlack, std::string(6, ' '));
  console.moveCursor(1, 1);
  const std::string code = readCodeField(state);
  settleWindow(console, 28, 8, 34);
  if (state.entry.entryCancelled) return Step::kDescription;
  if (breaksDataLine(code)) {
    lowTone(console);
    return Step::kCode;
  }
  console.writeText(code);
  state.sale.article.code = code;
  return Step::kWholesale;
}

// A price at columns 55-64 of the line; false when the entry was empty.
bool askArticlePrice(RegisterState& state, int line, Amount& price) {
  Console& console = state.console();
  const std::optional<Amount> amount = askPrice(state, [&] {
    writeInWindow(console, 55, line, 65, kCyan, kBlack, std::string(10, ' '));
    console.moveCursor(1, 1);
  });
  settleWindow(console, 55, line, 65);
  console.writeText(std::string(10, ' '));
  if (!amount) return false;
  console.moveCursor(1, 1);
  console.writeText(amount->toFixed(2, 10));
  price = *amount;
  return true;
}

Step askWholesale(RegisterState& state) {
  showHelp(state, 15, std::string("Please enter wholesale price (or \"0\") and ") + kEnterSymbol + ".");
  return askArticlePrice(state, 8, state.sale.article.wholesalePrice) ? Step::kSale : Step::kCode;
}

Step askSalePrice(RegisterState& state) {
  showHelp(state, 20, std::string("  Please enter sale price and ") + kEnterSymbol + ".");
  return askArticlePrice(state, 10, state.sale.article.salePrice) ? Step::kConfirm : Step::kWholesale;
}

Step askConfirm(RegisterState& state) {
  Console& console = state.console();
  showHelp(state, 25, " Please enter \"Y\" or \"N\".");
  state.entry.discountRate = Amount();
  writeInWindow(console, 33, 10, 34, kCyan, kBlack, " ");
  console.moveCursor(1, 1);
  const char key = readConfirmKey(state);
  settleWindow(console, 33, 10, 34);
  if (state.entry.entryCancelled || key == 'N') return Step::kSale;
  console.writeText(std::string(1, key));
  return Step::kDone;
}

// The sale form again, showing the new article's code, description and
// confirmation key, ready for its quantity.
void handOver(RegisterState& state) {
  Console& console = state.console();
  console.pause(console.pauses.mediumPause);
  state.newArticleMode = true;
  redrawSaleForm(state);
  state.saleInProgress = true;
  const SaleState& sale = state.sale;
  writeInWindow(console, 30, 5, 36, kFieldBackground, kBlack, sale.typedCode);
  writeInWindow(console, 9, 7, 38, kFieldBackground, kBlack, sale.article.description);
  writeInWindow(console, 35, 9, 36, kFieldBackground, kBlack, std::string(1, state.entry.lastConfirmKey));
}

}  // namespace

void runNewArticleScreen(RegisterState& state) {
  drawScreen(state);
  state.sale.article = PriceListEntry();
  Step step = Step::kDescription;
  while (step != Step::kDone) {
    switch (step) {
      case Step::kDescription: step = askDescription(state); break;
      case Step::kCode: step = askCode(state); break;
      case Step::kWholesale: step = askWholesale(state); break;
      case Step::kSale: step = askSalePrice(state); break;
      case Step::kConfirm: step = askConfirm(state); break;
      case Step::kDone: break;
    }
  }
  handOver(state);
}

}  // namespace zemlo
