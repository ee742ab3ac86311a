// The two screens before finalize touches a file: the check of the three
// files it cannot work without, and the printer test.
#pragma once

#include "finalize_state.h"

namespace zemlo {

// Reads SHOPDATA.EVC, PRICELST.EVC and RESULT.EVC through and keeps
// whether each was there and readable, or the read error of one that is
// there but cannot be read; reads the settings (lines 1 to 7) when
// SHOPDATA.EVC is readable and keeps whether the file held them whole;
// notes an empty price list beside a SOLD.EVC with stock lines. A
// malformed settings file throws RuntimeError(106).
void openDataFiles(FinalizeState& state);

// Shows the file check. Returns true iff all three files are OK; at the
// first file that is not OK, sounds the long low tone and returns false,
// leaving the screen as it is: the run ends there with exit code 0. NOT OK
// is also a file that is there but cannot be read (its read error is then
// thrown after the screen shows it), settings cut short, and an empty
// price list beside stock lines, each with its reason written below.
bool checkDataFiles(FinalizeState& state);

// Every file a run of that date may change is either absent or readable to
// its end, and a name a rewrite can go through. Throws the read error
// (data_file_read.h), or RuntimeError(101) with the reason for a directory
// or a link that leads nowhere, before the run has changed anything:
// taken as missing, such a file would be rebuilt from nothing or the run
// would stop half way.
void checkFilesOfRun(const FinalizeDate& date);

// The printer test screen and its three printed lines. Throws
// RuntimeError(101) when the printer refuses the bytes.
void runPrinterTest(FinalizeState& state);

// The printer's device name in runtime errors.
inline constexpr const char* kPrinterName = "PRN";

}  // namespace zemlo
