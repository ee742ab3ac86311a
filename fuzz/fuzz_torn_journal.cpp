// Gives arbitrary bytes as RESULT.EVC (and as what RESULT.TRN already
// holds) to the check the register makes at start-up, in a private folder.
// Readers stop at an end-of-file mark, so the check works on what comes
// before it: afterwards that part must be a part of the old one that ends
// at a line end, the mark and what follows it must be as they were, and
// every byte cut must stand in the side file after what that file held
// before: nothing is lost.
#include "common/datafiles/journal.h"
#include "common/datafiles/journal_tail.h"
#include "common/datafiles/line_append.h"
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
  const std::string file = folder.read(kJournalFile);
  const std::string_view visible = beforeEndOfFileMark(journal);
  const std::string_view kept = beforeEndOfFileMark(file);
  fuzz::require(visible.starts_with(kept) && (kept.empty() || kept.back() == '\n'));
  fuzz::require(std::string_view(file).substr(kept.size()) == std::string_view(journal).substr(visible.size()));
  if (kept == visible) return 0;
  fuzz::require(setAside.has_value());
  const std::string before = sideFileThere ? side : "";
  const std::string after = folder.read(kTornJournalFile);
  fuzz::require(after.starts_with(before));
  fuzz::require(after.find(visible.substr(kept.size()), before.size()) != std::string::npos);
  return 0;
}
