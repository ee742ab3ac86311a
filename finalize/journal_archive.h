// The dated archives: the journal moved into RES<date> at the end of every
// run, and the shared rule of every archive that a second run of the same
// date adds its lines after the first run's instead of replacing them.
#pragma once

#include <string>
#include <string_view>

#include "finalize_state.h"

namespace zemlo {

// Adds the block to the archive: after the archive's old contents, when it
// exists, on a line of its own and before an end-of-file mark in them
// (withLinesAdded); the whole archive is rewritten through a
// temporary file, synced and renamed. Returns false, changing nothing, when
// the archive cannot be read or its temporary file cannot be created; a
// failing write throws RuntimeError(101).
bool addToArchive(const std::string& name, std::string_view block);

// True iff the journal's archive can be written in the shop folder: a
// file can be created and written there, an existing archive can be read,
// and the disk holds room for the rewritten archive.
bool journalArchivable(const FinalizeState& state);

// Adds RESULT.EVC to RES<date> and deletes it: when there is no archive of
// the date yet and the journal's last line is ended, the journal is given
// the archive's name (a second name, then the old one removed) instead of
// being copied, which gives the same bytes. Throws RuntimeError(101) when
// the archive cannot be written or the journal cannot be deleted, so that
// the run is undone and RESULT.EVC stays as it is.
void archiveJournal(FinalizeState& state);

}  // namespace zemlo
