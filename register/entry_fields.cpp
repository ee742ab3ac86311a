/*
 * Reads what is typed into the register's fields and turns it into numbers, amounts, texts or a
 * confirm key. Line fields read a whole line and pass it to checkWholeNumber or checkAmount, which
 * report an error as the one-based position where the text went wrong or as a too-large code.
 * Keyed fields read key by key and echo as they go. Results and flags stay in state.entry until a
 * later field overwrites them, and entryCancelled must be checked before a returned value is used.
 */
#include "entry_fields.h"

#include <cstdint>
#include <optional>

#include "common/console/ascii_text.h"
#include "common/console/console_routines.h"
#include "common/console/key_codes.h"
#include "sale_screen.h"

namespace zemlo {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The index of the first character after the leading blanks.
size_t skipBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

// Returns i itself when no digit stands there, which is how callers notice an empty run.
size_t skipDigits(std::string_view text, size_t i) {
  while (i < text.size() && isDigit(text[i])) ++i;
  return i;
}

// Counting from 1 keeps 0 free to mean no error.
int16_t positionOf(size_t index) { return static_cast<int16_t>(index + 1); }

// Reads one line and keeps its first 10 characters.
std::string readFieldLine(Console& console) {
  std::string line = console.readLine();
  if (line.size() > kLineFieldCharacters) line.resize(kLineFieldCharacters);
  return line;
}

void startLineField(RegisterState& state) {
  state.entry.entryError = 0;
  state.entry.entryCancelled = false;
}

// One attempt at a whole-number line field. Returns true when a number was
// taken or the line was empty (entryCancelled).
bool takeWholeNumber(RegisterState& state, int64_t limit) {
  startLineField(state);
  const std::string line = readFieldLine(state.console());
  // An empty line leaves typedNumber as it was, so the caller gets an older value back and must go
  // by entryCancelled.
  if (line.empty()) {
    state.entry.entryCancelled = true;
    return true;
  }
  const WholeNumberCheck check = checkWholeNumber(line, limit);
  state.entry.entryError = check.error;
  // The cast loses nothing as long as limit is at most INT16_MAX, since checkWholeNumber also
  // refuses values below INT16_MIN.
  state.entry.typedNumber = check.error == 0 ? static_cast<int16_t>(check.value) : 0;
  return check.error == 0;
}

// Paints columns 33 to 36 blue, then 33 to 35 red. The last selectArea leaves all four columns as
// the area for typing, and with no clear after it column 36 stays blue until something is written
// there.
void clearQuantityField(Console& console) {
  console.selectArea(33, 11, 36, 11, kBlue, kBlue);
  console.clearArea();
  console.selectArea(33, 11, 35, 11, kRed, kWhite);
  console.clearArea();
  console.selectArea(33, 11, 36, 11, kRed, kWhite);
}

}  // namespace

WholeNumberCheck checkWholeNumber(std::string_view text, int64_t limit) {
  size_t i = skipBlanks(text);
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t digitsStart = i;
  const size_t end = skipDigits(text, i);
  // An empty text gives position 1, a lone "-" position 2.
  if (end == digitsStart) return {0, positionOf(digitsStart)};
  // Whatever follows the digits is refused, even a trailing blank: "12 " gives position 3.
  if (end != text.size()) return {0, positionOf(end)};
  int64_t value = 0;  // at most 10 digits: no overflow in 64 bits
  for (size_t k = digitsStart; k < end; ++k) value = value * 10 + (text[k] - '0');
  if (negative) value = -value;
  // limit bounds the top only; negative numbers pass down to -32768.
  if (value > limit || value < INT16_MIN) return {0, kNumberTooLarge};
  return {value, 0};
}

AmountCheck checkAmount(std::string_view text) {
  size_t i = skipBlanks(text);
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t end = skipDigits(text, i);
  // Digits on one side of the point are enough: ".5" and "5." pass, while "." fails with position
  // 2.
  bool digits = end > i;
  if (end < text.size() && text[end] == '.') {
    const size_t fraction = end + 1;
    end = skipDigits(text, fraction);
    digits = digits || end > fraction;
  }
  if (!digits) return {Amount(), positionOf(end), false};
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    size_t e = end + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    const size_t exponentEnd = skipDigits(text, e);
    // An exponent needs a digit of its own, so "12e" fails with position 4.
    if (exponentEnd == e) return {Amount(), positionOf(e), false};
    end = exponentEnd;
  }
  if (end != text.size()) return {Amount(), positionOf(end), false};
  // A number beyond what an Amount holds, of either sign, is over the limit too.
  const std::optional<Amount> value = Amount::parse(text.substr(start));
  // The true flag sets this case apart from malformed text, so that readMoneyField writes its
  // message for it alone.
  if (!value || *value > kAmountLimit) return {Amount(), kAmountTooLarge, true};
  return {*value, 0, false};
}

std::string readKeyedField(RegisterState& state, const KeyedFieldRules& rules) {
  Console& console = state.console();
  std::string positions(rules.positions, ' ');
  state.entry.entryCancelled = false;
  for (;;) {
    // The cursor column picks the slot, so the cursor must stand in the field before the call.
    // Reading it again on each pass follows wherever the echo moved it; a column outside the field
    // ends the entry.
    const int column = console.cursorColumn();
    if (column < 1 || column > rules.positions) break;
    int key = console.readKey();
    if (rules.upperCaseAll || column == 1) key = toUpperAscii(key);
    // The key is stored before it is examined. Enter is replaced by a blank below, but Escape
    // stays in the returned text, so that text counts only when entryCancelled is false.
    positions[column - 1] = static_cast<char>(key);
    if (key == kEnter) {
      positions[column - 1] = ' ';
      break;
    }
    if (key == kEscape) {
      state.entry.entryCancelled = true;
      break;
    }
    console.writeChar(static_cast<uint8_t>(key));
    if (rules.endAfterLast && column == rules.positions) break;
  }
  return positions;
}

std::string readDescriptionField(RegisterState& state) {
  // The stored description is replaced by a cancelled entry as well.
  state.entry.typedDescription = readKeyedField(state, {kDescriptionPositions, false, true});
  return state.entry.typedDescription;
}

char readConfirmKey(RegisterState& state) {
  Console& console = state.console();
  EntryResults& entry = state.entry;
  entry.entryCancelled = false;
  int key = 0;
  for (;;) {
    key = toUpperAscii(console.readKey());
    // An extended key arrives as two codes. Left unread, the second could pass for an answer, as
    // the up arrow's scan code equals the letter H.
    if (key == kExtendedKey) {
      console.readKey();  // the scan code is no letter typed
      lowTone(console);
      continue;
    }
    if (key == 'Y' || key == 'E' || key == 'N' || key == 'L' || key == 'M' || key == 'H' ||
        key == kEscape)
      break;
    lowTone(console);
  }
  if (key == kEscape) {
    entry.entryCancelled = true;
  } else {
    console.writeChar(static_cast<uint8_t>(key));
  }
  entry.discountChosen = key == 'L' || key == 'M' || key == 'H';
  // Without L, M or H the earlier discountRate remains, so discountChosen tells whether it counts.
  if (key == 'L') entry.discountRate = state.settings.lowDiscount;
  if (key == 'M') entry.discountRate = state.settings.mediumDiscount;
  if (key == 'H') entry.discountRate = state.settings.highDiscount;
  entry.lastConfirmKey = static_cast<char>(key);
  return entry.lastConfirmKey;
}

int16_t readCountField(RegisterState& state) {
  // There is one attempt: a bad line sounds the tone and returns 0 with entryError set.
  if (!takeWholeNumber(state, kCountLimit)) lowTone(state.console());
  return state.entry.typedNumber;
}

int16_t readQuantityField(RegisterState& state) {
  Console& console = state.console();
  // Repeats until a number within the limit is taken or the line is empty, repainting the field
  // before each attempt.
  for (;;) {
    clearQuantityField(console);
    if (takeWholeNumber(state, kQuantityLimit)) return state.entry.typedNumber;
    lowTone(console);
    console.clearArea();
  }
}

Amount readMoneyField(RegisterState& state) {
  startLineField(state);
  Console& console = state.console();
  const std::string line = readFieldLine(console);
  // Unlike in the whole-number fields, an empty line still goes through checkAmount, which reports
  // position 1, so the low tone sounds and typedAmount becomes zero.
  if (line.empty()) state.entry.entryCancelled = true;
  const AmountCheck check = checkAmount(line);
  state.entry.entryError = check.error;
  state.entry.typedAmount = check.value;
  if (check.tooLarge) console.writeText("No to long");
  if (check.error != 0) lowTone(console);
  return state.entry.typedAmount;
}

std::string formatAmountText(std::string_view currencySign, Amount amount) {
  std::string text(currencySign);
  text += ' ';
  // The width of 4 is a minimum that 5.00 just fills; longer figures such as 12.35 or -0.02 widen
  // the text.
  text += amount.toFixed(2, 4);
  return text;
}

std::string formatAmountText(const RegisterState& state, Amount amount) {
  return formatAmountText(state.settings.currencySign, amount);
}

}  // namespace zemlo
