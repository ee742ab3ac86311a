// The sale screen of the register: the frame, the upper form with its labels
// and blank fields, the status line and the sale list, and the two small
// writers every register screen uses for its feedback (a message in the
// description field, a prompt on the status line).
#pragma once

#include <string_view>

#include "common/console/colours.h"
#include "register_state.h"

namespace zemlo {

// Input fields are black on light grey; white as a background paints light grey.
inline constexpr Colour kFieldBackground = kWhite;

// Clears the form, the whole screen (unless in new-article mode), draws the
// frame, the status line, the header clock, the sale list (unless in
// new-article mode), the labels and the blank fields.
void drawSaleScreen(RegisterState& state);
// Redraws the form, its labels and blank fields, the status line and the
// frame's top line up to the header clock; the rest of the frame, the
// header clock and the sale list stay.
void redrawSaleForm(RegisterState& state);

// A message at the first column of the description field (columns 9-38 of
// line 7), red on light grey. showMessage then sounds the low tone and waits
// the long pause; writeMessage only writes.
void writeMessage(RegisterState& state, std::string_view text);
void showMessage(RegisterState& state, std::string_view text);
// Clears the status line (columns 3-78 of line 13) and writes the prompt
// yellow on black, leading blanks included.
void showStatus(RegisterState& state, std::string_view text);
// Clears the status line black on black.
void clearStatus(RegisterState& state);

// Makes the sale list (columns 3-78, lines 14-24) the active area, black on
// green, without clearing it.
void selectSaleList(RegisterState& state);

}  // namespace zemlo
