// Sums arbitrary bytes as RESULT.EVC in pieces on threads, the first bytes
// choosing the salespeople's codes, the read size and three cuts, and
// again from the start: where the pieces' sums are taken, the reading from
// the start must come through with the same figures, title and start lines.
#include <string>
#include <vector>

#include "common/datafiles/chunked_reader.h"
#include "common/datafiles/journal.h"
#include "finalize/daily_results.h"
#include "finalize/day_sums.h"
#include "finalize/journal_pieces.h"
#include "fuzz/day_sums_fuzz_state.h"
#include "fuzz/fuzz_harness.h"

using namespace zemlo;

namespace {

std::vector<int64_t> figuresOf(const FinalizeState& state) {
  std::vector<int64_t> figures;
  forEachSummedFigure(state, [&](const auto& figure) { figures.push_back(figureValue(figure)); });
  return figures;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(fuzz::bytesOf(data, size));
  fuzz::DaySumsFuzzState day(input);
  FinalizeState& state = day.state;
  const size_t chunkSize = 1 + input.choice() % 64;
  const uint8_t cutChoices[] = {input.choice(), input.choice(), input.choice()};
  const std::string_view journal = input.rest();
  std::vector<uint64_t> cuts;
  for (uint8_t c : cutChoices) cuts.push_back(journal.size() * c / 256);

  fuzz::ScratchFolder folder;
  folder.write(kJournalFile, journal);
  ReadOnlyFile file(kJournalFile);
  sumJournal(state, {});
  std::string seen;
  const bool pieced = sumJournalInPieces(state, file.fd(), file.size(), cuts, nullptr,
                                         [&seen](std::string_view bytes) { seen += bytes; }, chunkSize);
  const std::vector<int64_t> figures = figuresOf(state);
  const std::string dayTitle = state.dayTitle, dayBlock = state.dayBlock;
  const bool whole = fuzz::readsOrStops(kJournalFile, [&] { sumJournal(state, journal); });
  if (!pieced) return 0;
  fuzz::require(whole && seen == journal);
  fuzz::require(figures == figuresOf(state) && dayTitle == state.dayTitle && dayBlock == state.dayBlock);
  return 0;
}
