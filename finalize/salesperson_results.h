// The salesperson figures: the day's screen, the running totals in
// SPERSON.EVC (a date line and one line per salesperson) and the period
// close's dated archive SP<date>.
#pragma once

#include <string>
#include <string_view>

#include "finalize_state.h"

namespace zemlo {

inline constexpr const char* kSalespersonFile = "SPERSON.EVC";

// The salesperson screen with the day's tallies (the caller clears blue).
void showSalespersonResults(FinalizeState& state);

// Adds the totals of an SPERSON.EVC (its bytes) to the tallies. A line
// counts for the tally of its first character's code; where several slots
// share a code, its first line goes to the first of them, its second line
// to the second and so on, so each slot reads back the line written for
// it. Throws RuntimeError(106) naming SPERSON.EVC and the line when a
// number holds no number.
void addSalespersonTotals(SalespersonTallies& tallies, std::string_view file);

// Reads SPERSON.EVC, when there is one, as updateSalespersonFile will, with
// the settings' codes, and keeps nothing: a number that cannot be read
// throws RuntimeError(106) here, before the run changes any file.
void checkSalespersonFile(const ShopSettings& settings);

// The file's six lines from the tallies and the run's date. Throws
// RuntimeError(106) naming SPERSON.EVC and the line of a tally whose items
// or amount take more than their 12 columns.
std::string formatSalespersonFile(const SalespersonTallies& tallies, const FinalizeDate& date);

// Adds the old totals of SPERSON.EVC to the tallies and rewrites the file
// (temporary file, sync, rename); totals the file cannot hold stop the run
// as formatSalespersonFile does, with the old file in place. Whatever the old file held from an
// end-of-file mark on is kept behind the new lines.
void updateSalespersonFile(FinalizeState& state);

// Period close: adds SPERSON.EVC's lines and the " Results to and incl. "
// line to SP<date> (after what an earlier close of the same date left
// there, on a line of its own), then deletes SPERSON.EVC. When the archive
// cannot be written SPERSON.EVC stays and goes on accumulating.
void closeSalespersonFile(FinalizeState& state);

}  // namespace zemlo
