// The RETURN SCREEN: returned articles typed in from the customer's docket,
// each booked as a "@" record with negated prices and quantity, then the
// return total with its tax and cash rounding and the refund tender. The
// sale loop completes the transaction (total record, drawer, docket end).
#include <string>

#include "code_field.h"
#include "common/console/ascii_text.h"
#include "common/console/console_routines.h"
#include "entry_fields.h"
#include "common/console/justified_text.h"
#include "printer_output.h"
#include "sale_arithmetic.h"
#include "sale_loop.h"
#include "sale_screen.h"
#include "side_figures.h"
#include "side_screen_parts.h"
#include "side_screens.h"
#include "tender_rules.h"

namespace zemlo {
namespace {

constexpr TitleBox kTitle{28, 1, 52, 3, kGreen, kBlack, "     RETURN SCREEN     ", 53, 1, 29};

constexpr ScreenLabel kLabels[] = {
    {12, 5, "The item description  >"}, {12, 7, "Item Code  >"},         {12, 9, "Is this correct Y/N  >"},
    {12, 11, "How many items ?   >"},   {44, 7, "Whsale Price  >"},      {44, 9, "Sales  Price  >"},
    {44, 11, "Any other Returns Y/N >"},
};

// The steps of one returned article; each asks its field and names the
// step that follows, a cancel stepping back towards the description.
enum class Step { kDescription, kCode, kWholesale, kSale, kConfirm, kQuantity, kBooked, kDropped };

struct ReturnItem {
  std::string description, code;
  Amount wholesale, sale;  // negated as typed
  int quantity = 0;        // as typed, positive
};

void drawScreen(RegisterState& state) {
  Console& console = state.console();
  clearUpperWindow(console);
  drawTitleBox(console, kTitle);
  showHelp(state, 10, "    Enter the data as it is on the customers docket.");
  console.pause(console.pauses.mediumPause);
  SaleState& sale = state.sale;
  sale.cash = sale.cheque = sale.credit = sale.change = sale.lineAmount = sale.received = Amount();
  writeLabels(console, kLabels, kBlue, kWhite);
}

void blankValueFields(Console& console) {
  fillWindow(console, 31, 7, 36, kFieldBackground, kBlack);
  fillWindow(console, 34, 11, 36, kFieldBackground, kBlack);
  fillWindow(console, 36, 9, 36, kFieldBackground, kBlack);
  fillWindow(console, 60, 7, 69, kFieldBackground, kBlack);
  fillWindow(console, 60, 9, 69, kFieldBackground, kBlack);
}

// An input bar of the given width, black on cyan, in the window from left
// (one column wider than the bar), with the cursor at its start.
void inputBar(Console& console, int left, int line, int width) {
  writeInWindow(console, left, line, left + width, kCyan, kBlack, std::string(width, ' '));
  console.moveCursor(1, 1);
}

Step askDescription(RegisterState& state, ReturnItem& item) {
  Console& console = state.console();
  console.pause(console.pauses.shortPause);
  showHelp(state, 20, " Please enter article description.");
  fillWindow(console, 69, 11, 69, kFieldBackground, kBlack);
  fillWindow(console, 44, 5, 69, kCyan, kBlack);
  console.selectArea(44, 5, 70, 5, kCyan, kBlack);
  item.description = readDescriptionField(state);
  if (state.entry.entryCancelled) return Step::kDescription;
  writeInWindow(console, 44, 5, 70, kFieldBackground, kBlack, item.description);
  return Step::kCode;
}

Step askCode(RegisterState& state, ReturnItem& item) {
  Console& console = state.console();
  showHelp(state, 20, "    Please enter article code.");
  inputBar(console, 31, 7, 6);
  item.code = readCodeField(state);
  if (state.entry.entryCancelled) {
    fillWindow(console, 31, 7, 36, kFieldBackground, kBlack);
    return Step::kDescription;
  }
  if (breaksDataLine(item.code)) {
    lowTone(console);
    return Step::kCode;
  }
  writeInWindow(console, 31, 7, 37, kFieldBackground, kBlack, item.code);
  return Step::kWholesale;
}

// A price at columns 60-69 of the line, typed as the docket shows it (a
// negative one is asked again): negated into price when taken.
bool askReturnPrice(RegisterState& state, int line, Amount& price) {
  Console& console = state.console();
  const std::optional<Amount> amount = askPrice(state, [&] { inputBar(console, 60, line, 10); });
  if (!amount) {
    fillWindow(console, 60, line, 70, kBlue, kBlue);
    fillWindow(console, 60, line, 69, kFieldBackground, kBlack);
    return false;
  }
  writeInWindow(console, 60, line, 70, kFieldBackground, kBlack, amount->toFixed(2, 10));
  price = -*amount;
  return true;
}

Step askWholesale(RegisterState& state, ReturnItem& item) {
  showHelp(state, 15, std::string("Please enter wholesale price (or \"0\") and ") + kEnterSymbol + ".");
  return askReturnPrice(state, 7, item.wholesale) ? Step::kSale : Step::kCode;
}

Step askSalePrice(RegisterState& state, ReturnItem& item) {
  showHelp(state, 20, std::string(" Please enter sale price and ") + kEnterSymbol + ".");
  return askReturnPrice(state, 9, item.sale) ? Step::kConfirm : Step::kWholesale;
}

Step askConfirm(RegisterState& state, ReturnItem&) {
  Console& console = state.console();
  showHelp(state, 25, "Please enter \"Y\" or \"N\".");
  inputBar(console, 36, 9, 1);
  const char key = readConfirmKey(state);
  fillWindow(console, 36, 9, 36, kFieldBackground, kBlack);
  if (state.entry.entryCancelled) return Step::kSale;
  writeInWindow(console, 36, 9, 37, kFieldBackground, kBlack, std::string(1, key));
  return key == 'N' ? Step::kDropped : Step::kQuantity;
}

// True iff the line of q items at the (negated) sale price comes to more
// than a sale line may: 9 999 999.99.
bool lineTooLong(Amount negatedPrice, int quantity) { return -(negatedPrice * quantity) > kLineAmountLimit; }

// The "No.to long" of a refused line, taken away once a quantity is taken
// or the field is left.
void clearTooLong(Console& console) { fillWindow(console, 62, 3, 72, kBlue, kBlue); }

Step askQuantity(RegisterState& state, ReturnItem& item) {
  Console& console = state.console();
  showHelp(state, 15, std::string("    Please enter how many items and press ") + kEnterSymbol + ".");
  inputBar(console, 34, 11, 3);
  const int16_t quantity = readQuantityField(state);
  if (state.entry.entryCancelled) {
    clearTooLong(console);
    return Step::kConfirm;
  }
  // The number of items handed back; a negative count would book goods
  // going out under a refund, so it is asked again.
  if (quantity < 0) {
    lowTone(console);
    return Step::kQuantity;
  }
  // A line a sale would refuse as too long is refused here too: its total
  // could not be written in the journal's field.
  if (lineTooLong(item.sale, quantity)) {
    writeInWindow(console, 62, 3, 72, kRed, kWhite, "No.to long");
    lowTone(console);
    return Step::kQuantity;
  }
  clearTooLong(console);
  fillWindow(console, 34, 11, 37, kBlue, kBlue);
  writeInWindow(console, 34, 11, 37, kRed, kWhite, rightJustified(quantity, 3));
  item.quantity = quantity;
  return Step::kBooked;
}

// Runs the steps of one article; true when it was booked, false when it
// was dropped with "N".
bool enterItem(RegisterState& state, ReturnItem& item) {
  Step step = Step::kDescription;
  for (;;) {
    switch (step) {
      case Step::kDescription: step = askDescription(state, item); break;
      case Step::kCode: step = askCode(state, item); break;
      case Step::kWholesale: step = askWholesale(state, item); break;
      case Step::kSale: step = askSalePrice(state, item); break;
      case Step::kConfirm: step = askConfirm(state, item); break;
      case Step::kQuantity: step = askQuantity(state, item); break;
      case Step::kBooked: return true;
      case Step::kDropped: return false;
    }
  }
}

// The article's line total into the return total, then its list line,
// "@" record and docket line.
void bookItem(RegisterState& state, const ReturnItem& item) {
  SaleState& sale = state.sale;
  const DocketArticle line{item.description, item.code, -item.quantity, item.sale, item.sale * item.quantity};
  sale.unitPrice = line.unitPrice;
  sale.lineAmount = line.lineAmount;
  sale.subtotal = (sale.subtotal + line.lineAmount).normalised();
  sale.quantity = static_cast<int16_t>(line.quantity);
  const int row = advanceListLine(state, 3, 7, 4);
  state.console().moveCursor(7, row);
  state.console().writeText(formatReturnListLine(state.settings, line));
  const DateTexts& time = state.console().dateTexts;
  appendJournalItem(state.journal, JournalItem{'@', item.code, line.quantity, item.wholesale, item.sale,
                                               line.unitPrice, line.lineAmount, time.hour, time.minute});
  if (refreshPrinterReady(state)) printText(state, formatReturnDocketLine(state.settings, line));
}

// "Any other Returns Y/N >": true for Y; Escape is refused.
bool anotherReturn(RegisterState& state) {
  Console& console = state.console();
  for (;;) {
    showHelp(state, 25, "Please enter \"Y\" or \"N\".");
    inputBar(console, 69, 11, 1);
    const char key = readConfirmKey(state);
    if (!state.entry.entryCancelled) return key == 'Y';
    lowTone(console);
  }
}

void totalLine(RegisterState& state, int column, const std::string& label, Amount amount,
               Colour foreground = kBlack) {
  const int row = nextListLine(state);
  state.console().setForeground(foreground);
  state.console().moveCursor(column, row);
  state.console().writeText(label + rightJustified(formatAmountText(state, amount), 13));
}

// The return total, its tax and its rounding under the list lines.
void showTotals(RegisterState& state) {
  SaleState& sale = state.sale;
  state.console().moveCursor(8, nextListLine(state));
  state.console().writeText(std::string(61, '\xC4'));
  totalLine(state, 23, "RETURN TOTAL    = ", sale.subtotal);
  if (state.derived.taxOn) {
    const Amount tax = returnTaxOf(sale.subtotal, state.settings.taxRate);
    totalLine(state, 23, "TAX             = ", tax);
    sale.subtotal += tax;
    sale.saleTax += tax;
    totalLine(state, 23, "TOTAL and TAX   = ", sale.subtotal);
  }
  if (state.derived.roundingOn) {
    const RefundRounding rounded = roundRefund(sale.subtotal);
    sale.subtotal = rounded.total;
    sale.saleRounding = rounded.rounding;
    totalLine(state, 23, "ROUNDING        = ", sale.saleRounding);
    totalLine(state, 23, "TOTAL           = ", sale.subtotal);
  }
}

// "Is the REFUND by ..." until C, Q or T; an extended key is refused whole.
Tender askRefundTender(RegisterState& state) {
  Console& console = state.console();
  showHelp(state, 25, "Please enter C or Q or T");
  console.selectArea(1, 1, 80, 12, kBlue, kWhite);
  console.moveCursor(11, 11);
  console.writeText("Is the REFUND by   C ash,  che Q ue,  or  credi T  ?   >");
  for (;;) {
    writeInWindow(console, 69, 11, 70, kRed, kWhite, " ");
    console.moveCursor(1, 1);
    int key = console.readKey();
    if (key == 0) {
      console.readKey();
    } else {
      key = toUpperAscii(key);
      console.writeChar(static_cast<uint8_t>(key));
      if (const std::optional<Tender> tender = tenderForKey(key)) {
        writeInWindow(console, 69, 11, 70, kFieldBackground, kBlack, std::string(1, static_cast<char>(key)));
        return *tender;
      }
    }
    lowTone(console);
  }
}

// The refund line in red under the totals, and the tender's amount.
void showRefund(RegisterState& state, Tender tender) {
  SaleState& sale = state.sale;
  static constexpr const char* kPlain[] = {"CASH REFUND     = ", "CHEQUE REFUND   = ", "CREDIT REFUND   = "};
  static constexpr const char* kWithTax[] = {"CASH REFUND incl. TAX   ", "CHEQUE REFUND incl. TAX ",
                                             "CREDIT REFUND incl. TAX "};
  const int index = static_cast<int>(tender);
  const bool taxOn = state.derived.taxOn;
  const int column = taxOn ? 20 : 23;
  totalLine(state, column, taxOn ? kWithTax[index] : kPlain[index], sale.subtotal, kRed);
  const int row = nextListLine(state);
  state.console().setForeground(kRed);
  state.console().moveCursor(column, row);
  state.console().writeText(std::string(taxOn ? 37 : 31, '\xCD'));
  markTenderUsed(sale, tender);
  (tender == Tender::kCash ? sale.cash : tender == Tender::kCheque ? sale.cheque : sale.credit) = sale.subtotal;
}

}  // namespace

void runReturnScreen(RegisterState& state) {
  drawScreen(state);
  for (;;) {
    blankValueFields(state.console());
    ReturnItem item;
    if (!enterItem(state, item)) continue;  // dropped with "N": the next article
    bookItem(state, item);
    if (!anotherReturn(state)) break;
  }
  showTotals(state);
  const Tender tender = askRefundTender(state);
  showRefund(state, tender);
  highTone(state.console());
  state.returnDone = true;
}

}  // namespace zemlo
