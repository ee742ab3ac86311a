// Drawing pieces the side screens (returns, petty cash, new article,
// RECORD) share: the title box with its shadow, fields filled in a colour,
// the money field asked until it is taken, and the sale-list lines under
// the sale screen. Labels and values are written with text_placement.h.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/console/text_placement.h"
#include "common/datafiles/amount.h"
#include "register_state.h"

namespace zemlo {

// A title in a double frame, with a shadow: "▄" at the shadow column of
// shadowTop, "█" on the two lines below it, and a run of "▀" on the line
// after those, from ruleLeft to the shadow column.
struct TitleBox {
  int left, top, right, bottom;
  Colour background, foreground;
  const char* title;  // written one column and one line inside the frame
  int shadowColumn, shadowTop, ruleLeft;
};
void drawTitleBox(Console& console, const TitleBox& box);

// Clears the window above the status line (columns 3-78, lines 2-12) in
// white on blue, where the side screens draw over the sale form.
void clearUpperWindow(Console& console);
// A help text on the status line after the given number of spaces.
void showHelp(RegisterState& state, int spaces, std::string_view text);

// Makes columns left-right of the line the active area and clears it.
void fillWindow(Console& console, int left, int line, int right, Colour background, Colour foreground);

// Asks a money field until an amount is taken (returned) or the line is
// empty (nothing returned); a refused amount is asked again. drawBar draws
// the field's input bar and puts the cursor at its start before each try.
std::optional<Amount> askMoney(RegisterState& state, const std::function<void()>& drawBar);

// True iff the typed text holds a line end (10, 13) or the end-of-file mark
// (26). Written into the journal or the price list such a text would split
// its record or end the file for every later reader, so the side screens
// refuse it and ask again.
bool breaksDataLine(std::string_view text);

// As askMoney, for a price typed from a docket or a label, or money paid
// out: a negative amount is refused with the low tone and asked again,
// since with it a refund or an expense would take money in, or a sale book
// goods coming back.
std::optional<Amount> askPrice(RegisterState& state, const std::function<void()>& drawBar);

// The sale list (columns 3-78, lines 14-24) made the active area, black on
// green, with the list line counter advanced: when it passes scrollAfter,
// the cursor goes to column 1 of that line and lineEnds line ends scroll
// the list as far as they reach, and the counter becomes keepAt. Returns
// the line to write on.
int advanceListLine(RegisterState& state, int scrollAfter, int lineEnds, int keepAt);
// The next list line for a totals line: past the list's last line the list
// scrolls up by one and the last line is used again.
int nextListLine(RegisterState& state);

}  // namespace zemlo
