// The day's sums of a large journal, summed on several threads.
//
// The journal file is cut into pieces, each summed on a thread of its own
// into sums of its own; the pieces' sums are then added in journal order.
// The result is used only where it is shown to be the one reading the
// journal from its start gives: otherwise the caller sums it that way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "finalize_state.h"

namespace zemlo {

// Offsets that cut size bytes into `pieces` pieces of about equal size.
std::vector<uint64_t> evenJournalCuts(uint64_t size, unsigned pieces);

// Sums the journal open at fd (size bytes long) into state.totals,
// state.tallies, state.dayTitle and state.dayBlock, as sumJournal sums the
// same bytes; state's sums must have been reset. A piece starts after the
// first line feed at or after each cut. While the pieces are summed, the
// calling thread hands the file's bytes to seen in order (when given) and
// runs calledBack now and then, and once at the end; where true is
// returned, seen has had every byte of the file.
//
// Each piece is read chunkSize bytes at a time (its buffer grows to twice
// that), and the bytes for seen as much.
//
// Returns true iff the sums are those of the reading from the start.
// Returns false, with state's sums left unset, where that is not shown: a
// piece met a bad number, a figure too large or a failed read; a piece
// ended inside a record where the next one started; or, taken in journal
// order, a running sum could pass what 64 bits hold. The reading from the
// start then gives the sums or the error.
bool sumJournalInPieces(FinalizeState& state, int fd, uint64_t size, const std::vector<uint64_t>& cuts,
                        void (*calledBack)(FinalizeState&), const std::function<void(std::string_view)>& seen,
                        size_t chunkSize = size_t(32) << 10);

}  // namespace zemlo
