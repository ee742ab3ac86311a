// Reads arbitrary bytes as RESULT.EVC the way the daily results do: every
// call either reads a record or passes over one character, so the walk
// always moves on and ends; a bad number is runtime error 106 with a line.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/datafiles/journal_reader.h"
#include "common/datafiles/runtime_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zemlo::DataReader reader(std::string_view(reinterpret_cast<const char*>(data), size), zemlo::kJournalFile);
  try {
    for (;;) {
      const size_t before = reader.position();
      const zemlo::JournalRecord record = zemlo::readJournalRecord(reader);
      if (record.kind == zemlo::JournalRecord::Kind::kEnd) break;
      if (reader.position() <= before) std::abort();  // no progress
    }
  } catch (const zemlo::RuntimeError& e) {
    if (e.code() != zemlo::RuntimeError::kBadNumber || e.line() < 1) std::abort();
  }
  return 0;
}
