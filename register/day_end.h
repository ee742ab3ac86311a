// The day end: the day's takings on the screen and the printer, the finish
// screen, the removal of the working price list and the question whether to
// run the finalize program.
#pragma once

#include <string>

#include "register_state.h"

namespace zemlo {

// The takings screen and, when the printer was ready when last asked, the
// printout. Changes state.takings: the total gains back the rounding and
// the cash takes in the petty cash (the cash in the till).
void showDayTakings(RegisterState& state);
// The finish box; waits until a key is waiting and leaves it for the
// finalize question.
void showFinishBoxWithClock(RegisterState& state);
// Removes PRICELST.$$$, asks "Do you want to FINALIZE", switches break
// checking on and on Y runs the opening screen and ZEMLO36F. Returns the
// program's exit code, 0.
int closeDay(RegisterState& state);

// The whole day end in order; returns the exit code.
int runDayEnd(RegisterState& state);

// A takings line: label, the currency sign in 2 columns and the amount with
// two decimals in 11.
std::string takingsLine(const std::string& label, const std::string& currencySign, Amount amount);

}  // namespace zemlo
