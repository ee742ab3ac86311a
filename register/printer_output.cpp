#include "printer_output.h"

#include "common/base/runtime_error.h"

namespace zemlo {

void printText(RegisterState& state, std::string_view bytes) {
  if (state.platform.printer.write(bytes)) return;
  // A printer that stopped taking bytes reads as not ready afterwards; the
  // till carries on as with a printer switched off, the sale unharmed.
  if (!refreshPrinterReady(state)) return;
  throw RuntimeError(RuntimeError::kWriteFailed, kPrinterName, 0);
}

bool refreshPrinterReady(RegisterState& state) {
  state.printerIsReady = printerReady(state.platform.printer);
  return state.printerIsReady;
}

}  // namespace zemlo
