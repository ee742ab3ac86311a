// Reads arbitrary bytes the ways finalize's stock figures do: as SOLD.EVC
// (the copy with the counts reset, the index of previous figures, the
// period-close lines), as PRICELST.EVC and as RESULT.EVC, where the one-pass
// index must give what the scan of the whole journal gives for every code,
// and so must the index fed the bytes in pieces as a file read hands them.
#include <optional>

#include "common/datafiles/journal_scan.h"
#include "common/datafiles/price_list_finalize.h"
#include "common/datafiles/stock_file_finalize.h"
#include "fuzz/fuzz_harness.h"

namespace {

void expectBadNumber(const zemlo::RuntimeError& e) {
  zemlo::fuzz::requireExpected(e, {zemlo::RuntimeError::kBadNumber}, {});
}

// The sums of a code, or the line of the error that stops them.
struct Outcome {
  std::optional<zemlo::JournalCodeSums> sums;
  long errorLine = 0;
  bool operator==(const Outcome&) const = default;
};

template <typename Read>
Outcome outcome(Read read) {
  try {
    return {read(), 0};
  } catch (const zemlo::RuntimeError& e) {
    expectBadNumber(e);
    return {std::nullopt, e.line()};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes = zemlo::fuzz::bytesOf(data, size);
  try {
    zemlo::formatStockCopy(bytes);
  } catch (const zemlo::RuntimeError& e) {
    expectBadNumber(e);
  }
  zemlo::StockFileIndex previous(bytes);
  zemlo::JournalCodeIndex journal(bytes);
  zemlo::JournalCodeIndex fed;
  const size_t piece = size == 0 ? 1 : 1 + data[0] % 32;
  for (size_t at = 0; at < size; at += piece) fed.add(bytes.substr(at, piece));
  fed.finish();
  zemlo::DataLines lines(bytes, zemlo::kStockFile);
  while (lines.next()) {
    std::string_view text = lines.text();
    try {
      zemlo::readFinalizePriceListLine(lines);
      zemlo::formatStockCloseLine(zemlo::readStockCloseLine(lines));
      if (text.size() > 1) previous.previousFor(text.substr(1, 6));
    } catch (const zemlo::RuntimeError& e) {
      expectBadNumber(e);
    }
    if (text.size() > 2) {
      std::string_view code = text.substr(2, 6);
      const Outcome scanned = outcome([&] { return zemlo::scanJournalForCode(bytes, code); });
      if (!(outcome([&] { return journal.sumsFor(code); }) == scanned) ||
          !(outcome([&] { return fed.sumsFor(code); }) == scanned)) {
        std::abort();  // an index and the scan disagree
      }
    }
  }
  return 0;
}
