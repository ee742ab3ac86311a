// The register's entry fields: a description typed key by key, the
// single-key confirmation with the discount choice, numbers and money
// amounts typed as a line, and the one text form of a money amount.
//
// Each field works in the active area and at the cursor its caller set up
// (the quantity field excepted, which draws its own field). The results go
// to state.entry (EntryResults) and are overwritten by each call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "register_state.h"

namespace zemlo {

inline constexpr int kDescriptionPositions = 26;
inline constexpr int kLineFieldCharacters = 10;  // what a line field keeps of the line
inline constexpr int64_t kCountLimit = 9999;
inline constexpr int64_t kQuantityLimit = 999;
inline constexpr int16_t kNumberTooLarge = 19;   // entryError of a count or quantity over its limit
inline constexpr int16_t kAmountTooLarge = 1;    // entryError of an amount over its limit
// The largest amount a money field takes: 9 999 999.99.
inline constexpr Amount kAmountLimit = Amount::fromCents(999'999'999);

// The key-by-key entry the code field and the description field share: at
// each key the cursor's column within the area picks the position the key
// is stored in. Enter blanks that position and ends the entry; Escape stays
// stored, sets entryCancelled and ends it; any other key is written at the
// cursor, so a Backspace steps back a position. A cursor outside the
// positions ends the entry, rather than waiting for a key that cannot be
// stored. Sounds no tone; returns the positions, blanks after what was typed.
struct KeyedFieldRules {
  int positions;      // how many characters the field returns
  bool upperCaseAll;  // every key upper-cased; otherwise only the first position's
  bool endAfterLast;  // the key written into the last position ends the entry
};
std::string readKeyedField(RegisterState& state, const KeyedFieldRules& rules);

// 26 positions typed like the code field; only the first key is upper-cased
// and the 26th key ends the entry. Escape sets entryCancelled (no tone).
// Returns the 26 characters and keeps them as entry.typedDescription.
std::string readDescriptionField(RegisterState& state);

// Reads keys until Y, E, N, L, M, H (upper-cased) or Escape arrives, with a
// low tone for every other key; an extended key is refused as a whole, so a
// cursor key never stands for a letter. Writes the accepted key (not
// Escape) at the cursor; Escape sets entryCancelled. L, M and H set
// discountRate to the low, medium and high discount and discountChosen.
// Returns the key, kept as entry.lastConfirmKey.
char readConfirmKey(RegisterState& state);

// A whole number line up to 9999 (stock numbers). Sets entryError and
// sounds the low tone on a refused entry; the caller asks again. An empty
// line sets entryCancelled and leaves entry.typedNumber unchanged.
int16_t readCountField(RegisterState& state);

// The quantity field at columns 33-36 of line 11, white on red: asks again
// by itself until a quantity up to 999 is typed or the line is empty
// (entryCancelled, entry.typedNumber unchanged).
int16_t readQuantityField(RegisterState& state);

// A money amount line up to 9 999 999.99. A refused entry (an empty line
// included) sets entryError and sounds the low tone; an amount over the
// limit also writes "No to long" at the cursor. The caller asks again.
Amount readMoneyField(RegisterState& state);

// The currency sign (2 characters as stored), a blank and the amount with
// two decimals right-justified in at least 4: "$  5.00" for a sign "$ ".
std::string formatAmountText(const RegisterState& state, Amount amount);
std::string formatAmountText(std::string_view currencySign, Amount amount);

// The pure checks behind the line fields, for a text already cut to its
// first 10 characters. error is 0 or the 1-based position of the first
// character that does not fit (the length + 1 when the text ends early).
struct WholeNumberCheck {
  int64_t value = 0;
  int16_t error = 0;
};
// Leading blanks, an optional sign and digits; above limit gives error 19,
// and so does a value that a 16-bit field cannot hold.
WholeNumberCheck checkWholeNumber(std::string_view text, int64_t limit);

struct AmountCheck {
  Amount value;
  int16_t error = 0;
  bool tooLarge = false;  // error 1 from the limit, not from a bad character
};
// Leading blanks, an optional sign, digits with an optional fraction and
// exponent; above 9 999 999.99 gives error 1.
AmountCheck checkAmount(std::string_view text);

}  // namespace zemlo
