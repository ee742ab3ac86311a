// The day's results on the printer and on the "Daily RESULT of" screen.
#pragma once

#include <string>

#include "finalize_state.h"

namespace zemlo {

// The printed report's bytes: heading, the goods and money figures and the
// salesperson block, CR LF line ends.
std::string formatDayReport(const FinalizeState& state);

// Prints the report. Throws RuntimeError(101) when the printer refuses it.
void printDayReport(FinalizeState& state);

// The results screen: blue, framed, the clock line, the title on line 2
// and the eleven figures from line 3 to 23.
void showDayResults(FinalizeState& state);

}  // namespace zemlo
