// Bytes to the line printer for the register's printouts.
#pragma once

#include <string_view>

#include "register_state.h"

namespace zemlo {

// The device name runtime errors of the printer carry.
inline constexpr const char* kPrinterName = "PRN";

// Sends the bytes to the printer unchanged. Throws RuntimeError(101) when
// the write fails while the printer still reads as ready: a printout that
// has begun cannot silently lose lines. A printer that went not ready (a
// device write that timed out) only clears printerIsReady.
void printText(RegisterState& state, std::string_view bytes);
// Asks the printer's status again and keeps it in printerIsReady.
bool refreshPrinterReady(RegisterState& state);

}  // namespace zemlo
