// The two screens before finalize touches a file: the check of the three
// files it cannot work without, and the printer test.
#pragma once

#include "finalize_state.h"

namespace zemlo {

// Opens SHOPDATA.EVC, PRICELST.EVC and RESULT.EVC for reading and keeps
// whether each opened; reads the settings (lines 1 to 7) when SHOPDATA.EVC
// opened and keeps whether the file held them whole. A malformed settings
// file throws RuntimeError(106).
void openDataFiles(FinalizeState& state);

// Shows the file check. Returns true iff all three files opened and the
// settings were whole; at the first file that is not OK, sounds the long
// low tone and returns false, leaving the screen as it is: the run ends
// there with exit code 0. Settings cut short are NOT OK too, with the
// reason written below.
bool checkDataFiles(FinalizeState& state);

// The printer test screen and its three printed lines. Throws
// RuntimeError(101) when the printer refuses the bytes.
void testPrinter(FinalizeState& state);

// The printer's device name in runtime errors.
inline constexpr const char* kPrinterName = "PRN";

}  // namespace zemlo
