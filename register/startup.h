// The register's start-up: the opening screen, the settings, the working
// price list, the serial probes, the hardware check and the journal's start
// record, in that order.
#pragma once

#include "register_state.h"

namespace zemlo {

enum class StartUpResult {
  kSettingsMissing,  // the program ends at once with exit code 0
  kFilesOk,          // the day can start
  kFilesNotOk,       // the working price list or the journal would not open
};

StartUpResult startUp(RegisterState& state);

// True iff PRICELST.$$$ in the current directory opens for reading.
bool workingPriceListOpens();

}  // namespace zemlo
