// The day's results: the journal summed into DayTotals and the salesperson
// tallies, and the block that each run appends to DAYBYDAY.EVC (a start
// line per register start, then the sales and the cash line).
#pragma once

#include <string>
#include <string_view>

#include "finalize_state.h"

namespace zemlo {

inline constexpr const char* kDayByDayFile = "DAYBYDAY.EVC";

// Sums the bytes of a journal into state.totals, state.tallies (from the
// settings' five salespeople) and state.dayTitle, and collects the
// DAYBYDAY.EVC start lines in state.dayBlock. calledBack runs after each
// record or skipped character (the journal pass rewrites its clock line
// there). Throws RuntimeError(106) naming RESULT.EVC and the line when a
// number field holds no number or a record's figures take a sum past what
// 64 bits hold.
void sumJournal(FinalizeState& state, std::string_view journal, void (*calledBack)(FinalizeState&) = nullptr);

// Reads RESULT.EVC and sums it as sumJournal does, the clock line of the
// question screen rewritten white on blue while it runs. The same read
// fills state.journalSums, once the file has been read to its end.
void summariseDay(FinalizeState& state);

// Finishes pettyCash and balance and appends the run's block (its start
// lines, the sales and the cash line) to DAYBYDAY.EVC in one synced write,
// creating the file when it does not exist; the block starts on a line of
// its own even after a torn last line. Nothing is appended before
// the whole journal has been read, so a journal that cannot be read leaves
// DAYBYDAY.EVC as it was.
void appendDayRecords(FinalizeState& state);

// The record lines, without their line ends.
std::string formatDayStartRecord(std::string_view startText, const FinalizeDate& date);
std::string formatDaySalesRecord(const DayTotals& totals);
std::string formatDayCashRecord(const DayTotals& totals);

}  // namespace zemlo
