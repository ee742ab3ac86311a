// The register's start-up: the opening screen, the settings, the working
// price list, the serial probes, the hardware check and the journal's start
// record, in that order.
#pragma once

#include "register_state.h"

namespace zemlo {

// The three settings stops end the program at once with exit code 0, the
// reason on the screen.
enum class StartUpResult {
  kSettingsMissing,     // no SHOPDATA.EVC
  kSettingsIncomplete,  // SHOPDATA.EVC ends before its last setting
  kNoSalesperson,       // no salesperson a key can pick
  kFilesOk,             // the day can start
  kFilesNotOk,          // the working price list or the journal would not open
};

StartUpResult startUp(RegisterState& state);

// True iff PRICELST.$$$ in the current directory opens for reading.
bool workingPriceListOpens();

}  // namespace zemlo
