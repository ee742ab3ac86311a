// The period close of the daily results: DAYBYDAY.EVC, one block per run
// since the last close, becomes the dated period file DAY<date>. Every
// day's lines are copied without their record markers, the period's totals
// follow with the first and last register start of the period, and
// DAYBYDAY.EVC is deleted so that the next run starts a new period.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "day_totals.h"
#include "dated_names.h"

namespace zemlo {

struct PeriodFile {
  std::string lines;  // the period file's lines, each with its line end
  DayTotals totals;   // every field summed over the days
};

// The period file made from the bytes of DAYBYDAY.EVC (nullptr when it
// could not be read: then only the zero totals). Throws RuntimeError(106)
// naming DAYBYDAY.EVC and the line when a number cannot be read.
PeriodFile formatPeriodFile(const std::string* dayByDay);

// closeDayByDay in dir: adds the period file to DAY<date> (after the lines
// of an earlier close of the same date, which are kept) and deletes
// DAYBYDAY.EVC. When DAY<date> cannot be written, DAYBYDAY.EVC is kept for
// the next close and the totals are zero. Returns the period's totals.
DayTotals closeDayByDay(const FinalizeDate& date, const std::filesystem::path& dir = ".");

}  // namespace zemlo
