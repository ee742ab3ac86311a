// The RECORD TO PRICELIST FUNCTION: new articles and expense categories
// typed in field by field and, once confirmed, appended to PRICELST.EVC, to
// the working copy PRICELST.$$$ (so that the next lookup finds them) and,
// when the stock file was there at start-up, to SOLD.EVC. A file that would
// not open for appending is skipped; the others are still written. A write
// that fails leaves the price list and the stock file as they were.
#include <optional>
#include <string>

#include "code_field.h"
#include "common/console/console_routines.h"
#include "common/base/runtime_error.h"
#include "common/datafiles/file_kept_aside.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/stock_file.h"
#include "entry_fields.h"
#include "common/console/justified_text.h"
#include "sale_loop.h"
#include "sale_screen.h"
#include "side_screen_parts.h"
#include "side_screens.h"

namespace zemlo {
namespace {

constexpr TitleBox kTitle{24, 2, 57, 4, kGreen, kWhite, "  RECORD TO PRICELIST FUNCTION  ", 58, 2, 25};

constexpr ScreenLabel kLabels[] = {
    {10, 7, "Item Code of Article/Expense  >"}, {10, 9, "Description of new Article    >"},
    {10, 11, "Whsale Price of new Article   >"}, {10, 13, "Sales  Price of new Article   >"},
    {10, 15, "Min / Max Stock Number        >"}, {10, 17, "Number of NEW Stock received  >"},
    {10, 19, "Are above entries correct Y/N >"}, {10, 21, "Any other Articles to add Y/N >"},
    {21, 24, "Type  0  and <\xC4\xD9 in fields not relevant."},
};

constexpr int kFieldColumn = 46;

// The fields of one entry, asked in this order; a cancel steps back one.
enum class FieldId { kCode, kDescription, kWholesale, kSalePrice, kMinMax, kStock, kConfirm };

struct RecordField {
  FieldId id;
  int line;
  int right;       // the field's window is columns 46 to right
  int clearRight;  // cleared in blue first, up to this column
  int width;       // the input bar
  int helpSpaces;
  const char* help;
};

constexpr RecordField kFields[] = {
    {FieldId::kCode, 7, 52, 52, 6, 10, "    Please type the code for this article or expense."},
    {FieldId::kDescription, 9, 73, 77, 26, 20, " Please enter article description."},
    {FieldId::kWholesale, 11, 56, 56, 10, 15, "    Please enter wholesale price and <\xC4\xD9."},
    {FieldId::kSalePrice, 13, 56, 56, 10, 20, "  Please enter sale price and <\xC4\xD9."},
    {FieldId::kMinMax, 15, 50, 50, 4, 15, " Please enter Min / Max stock number and <\xC4\xD9."},
    {FieldId::kStock, 17, 50, 50, 4, 10, "   Please enter the number of stock received and <\xC4\xD9."},
    {FieldId::kConfirm, 19, 47, 47, 1, 0,
     "    For YES type \"Y\" for an article or \"E\" for an expense, or \"N\" for NO."},
};
constexpr int kFieldCount = sizeof(kFields) / sizeof(kFields[0]);

// What has been typed for the entry so far.
struct RecordDraft {
  PriceListEntry entry;
  int64_t stockReceived = 0;
  char key = ' ';
};

void help(Console& console, int spaces, const std::string& text) {
  fillWindow(console, 3, 23, 78, kBlue, kYellow);
  console.writeText(std::string(spaces, ' ') + text);
}

void drawScreen(Console& console) {
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  console.clearArea();
  drawDoubleFrame(console, 2, 1, 79, 25, kBlue, kWhite);
  drawTitleBox(console, kTitle);
  writeLabels(console, kLabels, kBlue, kWhite);
}

// Step A.1 and A.2: the clock, and every value field blanked.
void startEntry(Console& console) {
  readTimeText(console);
  drawHeaderClock(console);
  fillWindow(console, 46, 9, 72, kFieldBackground, kBlack);
  for (int line : {11, 13}) fillWindow(console, 46, line, 55, kFieldBackground, kBlack);
  for (int line : {15, 17}) fillWindow(console, 46, line, 49, kFieldBackground, kBlack);
  for (int line : {19, 21}) fillWindow(console, 46, line, 46, kFieldBackground, kBlack);
}

// True iff an entry of this code could not be sold as it should: the
// article prompt takes these words as commands (DRAWER at a sale's start),
// and a blank code is what Enter alone at the prompt looks up.
bool unsellableCode(const std::string& code) {
  static constexpr const char* kCommandCodes[] = {"LISTER", "EDITOR", "RECORD", "PETTY ", "NEW   ",
                                                  "RETURN", "F     ", "FFFFFF", "DRAWER", "      "};
  for (const char* word : kCommandCodes)
    if (code == word) return true;
  return false;
}

// A code or description that is not to go into the price list (see above,
// and breaksDataLine).
bool refusedText(FieldId id, const std::string& text) {
  if (id == FieldId::kCode) return breaksDataLine(text) || unsellableCode(text);
  return id == FieldId::kDescription && breaksDataLine(text);
}

// A line field that was neither taken nor cancelled: it is asked again.
bool refused(const RegisterState& state) { return !state.entry.entryCancelled && state.entry.entryError != 0; }

// Prices, the min/max stock number and the stock received are never
// negative: a negative price would sell at a refund, a negative stock count
// book goods that never came. A wholesale price above kStockWholesaleLimit
// would run into the figure before it on the stock line. Such an entry is
// refused with the low tone (the cancelled empty line excepted) and asked
// again. The sale price (at most 9 999 999.99) and the counts (at most
// 9999) already fit their columns.
bool refusedOutOfRange(RegisterState& state, bool outOfRange) {
  if (!outOfRange || state.entry.entryCancelled) return false;
  lowTone(state.console());
  return true;
}

// Reads the field into the draft (a cancelled entry stores nothing that is
// kept: the field is asked again before the entry is recorded). Returns the text to show, or nothing
// when the field is to be asked again (a refused number).
std::optional<std::string> readField(RegisterState& state, FieldId id, RecordDraft& draft) {
  PriceListEntry& e = draft.entry;
  switch (id) {
    case FieldId::kCode: return e.code = readCodeField(state);
    case FieldId::kDescription: return e.description = readDescriptionField(state);
    case FieldId::kWholesale:
    case FieldId::kSalePrice: {
      const Amount amount = readMoneyField(state);
      const bool tooDear = id == FieldId::kWholesale && amount > kStockWholesaleLimit;
      if (refused(state) || refusedOutOfRange(state, amount.isNegative() || tooDear)) return std::nullopt;
      (id == FieldId::kWholesale ? e.wholesalePrice : e.salePrice) = amount;
      return amount.toFixed(2, 10);
    }
    case FieldId::kMinMax:
    case FieldId::kStock: {
      const int16_t number = readCountField(state);
      if (refused(state) || refusedOutOfRange(state, number < 0)) return std::nullopt;
      (id == FieldId::kMinMax ? e.minMaxStock : draft.stockReceived) = number;
      return rightJustified(number, 4);
    }
    case FieldId::kConfirm: draft.key = readConfirmKey(state); return "";
  }
  return "";
}

// Asks one field until it is taken; false when it was cancelled.
bool askField(RegisterState& state, const RecordField& field, RecordDraft& draft) {
  Console& console = state.console();
  for (;;) {
    help(console, field.helpSpaces, field.help);
    fillWindow(console, kFieldColumn, field.line, field.clearRight, kBlue, kBlue);
    writeInWindow(console, kFieldColumn, field.line, field.right, kCyan, kBlack, std::string(field.width, ' '));
    console.moveCursor(1, 1);
    const std::optional<std::string> shown = readField(state, field.id, draft);
    if (state.entry.entryCancelled) return false;
    if (!shown) continue;
    if (refusedText(field.id, *shown)) {
      lowTone(console);
      continue;
    }
    if (field.id != FieldId::kConfirm) {
      fillWindow(console, kFieldColumn, field.line, field.right, kBlue, kBlue);
      writeInWindow(console, kFieldColumn, field.line, field.right, kFieldBackground, kBlack, *shown);
    }
    return true;
  }
}

// Steps back from a cancelled field: a price gets its blank field again,
// a cancelled confirmation the low tone.
void stepBack(Console& console, const RecordField& field) {
  if (field.id == FieldId::kWholesale || field.id == FieldId::kSalePrice) {
    fillWindow(console, kFieldColumn, field.line, field.right, kBlue, kBlue);
    fillWindow(console, kFieldColumn, field.line, 55, kFieldBackground, kBlack);
  }
  if (field.id == FieldId::kConfirm) lowTone(console);
}

// Step A: the fields of one entry. Returns true when the confirmation was
// answered, false when the code was cancelled.
bool enterDraft(RegisterState& state, RecordDraft& draft) {
  for (;;) {
    startEntry(state.console());
    int index = 0;
    while (index >= 0 && index < kFieldCount) {
      const RecordField& field = kFields[index];
      if (askField(state, field, draft)) {
        ++index;
        continue;
      }
      if (field.id == FieldId::kCode) return false;
      stepBack(state.console(), field);
      --index;
      if (field.id == FieldId::kDescription) index = -1;  // the code again, all fields blank
    }
    if (index == kFieldCount) return true;
  }
}

// Step B: the confirmed entry into the files that opened.
void recordDraft(const RegisterState& state, RecordDraft& draft, const RecordTargets& targets) {
  PriceListEntry& e = draft.entry;
  e.kind = draft.key == 'E' ? '$' : ' ';
  // Line N of the stock file belongs to line N of the price list: an entry
  // that reached one and not the other would shift every later pair, so a
  // write that fails puts both back as they were.
  const bool toStockFile = targets.stockFile && state.stockFilePresent;
  std::optional<FileKeptAside> priceList, stockFile;
  if (targets.priceList) priceList.emplace(kPriceListFile);
  if (toStockFile) stockFile.emplace(kStockFile);
  try {
    appendPriceListEntry(e, draft.stockReceived, targets);
    if (toStockFile)
      appendStockEntry(e.kind, e.code, e.minMaxStock, draft.stockReceived, e.wholesalePrice, e.salePrice);
  } catch (const RuntimeError&) {
    if (priceList) priceList->putBack();
    if (stockFile) stockFile->putBack();
    throw;
  }
}

// Step C, "Any other Articles to add Y/N >": true for Y; Escape is refused.
bool anotherEntry(RegisterState& state) {
  Console& console = state.console();
  for (;;) {
    help(console, 25, " Please enter \"Y\" or \"N\".");
    writeInWindow(console, kFieldColumn, 21, 47, kCyan, kBlack, " ");
    console.moveCursor(1, 1);
    const char key = readConfirmKey(state);
    if (!state.entry.entryCancelled) return key == 'Y';
    lowTone(console);
  }
}

}  // namespace

void runRecordFunction(RegisterState& state) {
  const RecordTargets targets = openRecordTargets();
  drawScreen(state.console());
  do {
    RecordDraft draft;
    if (enterDraft(state, draft) && (draft.key == 'Y' || draft.key == 'E')) recordDraft(state, draft, targets);
  } while (anotherEntry(state));
  drawSaleScreen(state);
}

}  // namespace zemlo
