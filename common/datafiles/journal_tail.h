// The journal's start-up check: setting aside what no finished
// transaction holds.
//
// The register writes each item, return and expense record as it is
// entered and the total record when the transaction ends. A register cut
// off in between (a power cut, kill -9) leaves records of a transaction
// that never ended, and a power cut can tear the last record in two. Both
// would be counted by finalize as if they had happened. The register checks
// the journal when it starts, before its start record goes after them, and
// finalize checks it before it counts anything; what is set aside goes to
// the end of RESULT.TRN, where the shop can still read it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zemlo {

// Where the end of the journal that no finished transaction holds is set aside.
inline constexpr const char* kTornJournalFile = "RESULT.TRN";

struct JournalTailSetAside {
  // Item, return or expense records set aside, a torn one included.
  int records = 0;
  // The kind character of the first of them: a salesperson code, "@" or "$".
  char kind = ' ';
  // True iff whole records of a transaction without its total were set aside.
  bool unfinished = false;
  // True iff the last record had no line end.
  bool torn = false;
};

// Sets aside the end of RESULT.EVC in dir that no finished transaction
// holds: a last record without a line end (torn), and the records of a
// transaction that has no total record, that is the lines after the last
// start ("*") or total ("#") line when an item, return or expense record
// is among them. They are appended to RESULT.TRN in dir as they were, a
// torn record given a line end, and the journal is cut back to what comes
// before them; nothing else changes. Returns what was set aside, or
// nothing when the journal (or its absence) was left alone. Throws
// RuntimeError(101) when a write fails.
std::optional<JournalTailSetAside> setAsideJournalTail(const std::filesystem::path& dir = ".");

// The one line that tells the user what was set aside and where:
// "An unfinished sale of 2 items was set aside in RESULT.TRN", or for a
// torn record alone "The last record of RESULT.EVC was torn; it was moved
// to RESULT.TRN."
std::string describeSetAside(const JournalTailSetAside& setAside);

}  // namespace zemlo
