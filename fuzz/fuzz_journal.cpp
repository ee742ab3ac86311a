// Reads arbitrary bytes as RESULT.EVC the way the daily results do: every
// call either reads a record or passes over one character, so the walk
// always moves on and ends; a bad number is runtime error 106 with a line.
// The in-place reading the daily results use keeps step with the record
// reading: the same figures, position and line after each step, and the
// same error.
#include "common/datafiles/journal_reader.h"
#include "fuzz/fuzz_harness.h"

namespace {

bool sameFigures(const zemlo::JournalRecord& r, const zemlo::JournalFigures& f) {
  return r.kind == f.kind && r.kindChar == f.kindChar && r.startText == f.startText && r.quantity == f.quantity &&
         r.wholesalePrice == f.wholesalePrice && r.salePrice == f.salePrice && r.unitPrice == f.unitPrice &&
         r.lineTotal == f.lineTotal && r.total.cash == f.total.cash && r.total.cheque == f.total.cheque &&
         r.total.credit == f.total.credit && r.total.tax == f.total.tax && r.total.total == f.total.total &&
         r.total.received == f.total.received && r.total.change == f.total.change;
}

// The in-place reading's step, which must fail as the record reading did.
void requireSameError(zemlo::DataReader& inPlace, const zemlo::RuntimeError& error) {
  try {
    zemlo::readJournalFigures(inPlace);
  } catch (const zemlo::RuntimeError& same) {
    zemlo::fuzz::require(same.code() == error.code() && same.file() == error.file() && same.line() == error.line());
    return;
  }
  zemlo::fuzz::require(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zemlo::DataReader reader(zemlo::fuzz::bytesOf(data, size), zemlo::kJournalFile);
  zemlo::DataReader inPlace(zemlo::fuzz::bytesOf(data, size), zemlo::kJournalFile);
  zemlo::fuzz::readsOrStops(zemlo::kJournalFile, [&] {
    for (;;) {
      const size_t before = reader.position();
      zemlo::JournalRecord record;
      try {
        record = zemlo::readJournalRecord(reader);
      } catch (const zemlo::RuntimeError& error) {
        requireSameError(inPlace, error);
        throw;
      }
      const zemlo::JournalFigures figures = zemlo::readJournalFigures(inPlace);
      zemlo::fuzz::require(sameFigures(record, figures) && inPlace.position() == reader.position() &&
                           inPlace.line() == reader.line());
      if (record.kind == zemlo::JournalRecord::Kind::kEnd) break;
      zemlo::fuzz::require(reader.position() > before);  // progress
    }
  });
  return 0;
}
