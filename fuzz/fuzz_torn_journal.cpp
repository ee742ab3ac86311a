// Gives arbitrary bytes as RESULT.EVC (and as what RESULT.TRN already
// holds) to the check the register makes at start-up, in a private folder.
// Afterwards the journal must be a part of the old one that ends at a line
// end, and every byte cut from it must stand in the side file the check
// keeps, after what that file held before: nothing is lost.
#include "common/datafiles/journal.h"
#include "common/datafiles/journal_tail.h"
#include "fuzz/fuzz_harness.h"

using namespace zemlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(fuzz::bytesOf(data, size));
  const bool sideFileThere = input.choice() & 1;
  auto [sideBytes, journalBytes] = input.split();
  const std::string journal(journalBytes), side(sideBytes);
  fuzz::ScratchFolder folder;
  folder.write(kJournalFile, journal);
  if (sideFileThere) folder.write(kTornJournalFile, side);
  const std::optional<JournalTailSetAside> setAside = setAsideJournalTail(folder.path());
  const std::string kept = folder.read(kJournalFile);
  fuzz::require(journal.starts_with(kept) && (kept.empty() || kept.back() == '\n'));
  if (kept == journal) return 0;
  fuzz::require(setAside.has_value());
  const std::string before = sideFileThere ? side : "";
  const std::string after = folder.read(kTornJournalFile);
  fuzz::require(after.starts_with(before));
  fuzz::require(after.find(journal.substr(kept.size()), before.size()) != std::string::npos);
  return 0;
}
