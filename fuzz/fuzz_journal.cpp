// Reads arbitrary bytes as RESULT.EVC the way the daily results do: every
// call either reads a record or passes over one character, so the walk
// always moves on and ends; a bad number is runtime error 106 with a line.
#include "common/datafiles/journal_reader.h"
#include "fuzz/fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zemlo::DataReader reader(zemlo::fuzz::bytesOf(data, size), zemlo::kJournalFile);
  zemlo::fuzz::readsOrStops(zemlo::kJournalFile, [&] {
    for (;;) {
      const size_t before = reader.position();
      const zemlo::JournalRecord record = zemlo::readJournalRecord(reader);
      if (record.kind == zemlo::JournalRecord::Kind::kEnd) break;
      zemlo::fuzz::require(reader.position() > before);  // progress
    }
  });
  return 0;
}
