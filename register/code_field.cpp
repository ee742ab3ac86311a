#include "code_field.h"

#include <string>

#include "common/console/ascii_text.h"
#include "common/console/console_routines.h"
#include "common/console/key_codes.h"
#include "entry_fields.h"
#include "sale_screen.h"

namespace zemlo {

namespace {

constexpr int kCodePositions = 6;

// Only the letters A-Z identify a salesperson: the journal and the
// salesperson totals take a sale record's kind as its salesperson only when
// it is one of them, and read "$", "@", "#" and "*" as other records, so a
// sale under any other code would be lost from them. An unused slot holds
// the blank filler 255, which is no letter either. A lower-case letter in
// the file (setup stores letters in upper case) is no code: typed keys are
// upper-cased, and the docket's served-by name and the totals compare the
// code as stored.
bool isLetterCode(int key) { return key >= 'A' && key <= 'Z'; }

bool isSalespersonCode(const ShopSettings& settings, int key) {
  if (!isLetterCode(key)) return false;
  for (char code : settings.salespersonCode)
    if (static_cast<unsigned char>(code) == key) return true;
  return false;
}

}  // namespace

bool hasUsableSalesperson(const ShopSettings& settings) {
  for (char code : settings.salespersonCode) {
    if (isLetterCode(static_cast<unsigned char>(code))) return true;
  }
  return false;
}

std::string readCodeField(RegisterState& state) {
  // Column 7 follows the sixth key, which ends the entry there.
  std::string code = readKeyedField(state, {kCodePositions, true, false});
  if (state.entry.entryCancelled) lowTone(state.console());
  state.sale.typedCode = code;
  return code;
}

// Draws the header clock when the minute has changed since it was last drawn.
static void keepHeaderClockCurrent(RegisterState& state) {
  Console& console = state.console();
  readTimeText(console);
  const int minute = console.dateTexts.minute;
  if (minute == state.lastClockMinute) return;
  drawHeaderClock(console);
  state.lastClockMinute = minute;
}

// Every key waiting is taken and sounds its tone; the last one decides, so
// a quick "ab" picks B and "az" picks nobody. Between keys the prompt
// sleeps until a key comes or the header clock's minute changes.
char waitSalespersonKey(RegisterState& state) {
  Console& console = state.console();
  int lastKey = -1;
  for (;;) {
    console.selectArea(35, 3, 36, 3, kCyan, kBlack);
    console.clearArea();
    keepHeaderClockCurrent(state);
    while (console.keyWaiting()) {
      lastKey = toUpperAscii(console.readKey());
      // A function or cursor key comes as 0 and its scan code; the scan
      // code is no letter typed, so F7 (65, "A") picks no salesperson.
      if (lastKey == kExtendedKey) {
        console.readKey();
        lastKey = -1;
      }
      isSalespersonCode(state.settings, lastKey) ? highTone(console) : lowTone(console);
    }
    if (isSalespersonCode(state.settings, lastKey)) break;
    waitForKeyUntilNextMinute(console);
  }
  console.selectArea(35, 3, 36, 3, kFieldBackground, kBlack);
  console.writeChar(static_cast<uint8_t>(lastKey));
  state.sale.salesperson = static_cast<char>(lastKey);
  return state.sale.salesperson;
}

}  // namespace zemlo
