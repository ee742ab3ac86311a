// ISO dates for the ledger: the dates the suite writes with two-digit
// years ("95", "05") made whole, and the date of a dated journal archive
// from its name (RES95Feb.03 is 1995-02-03).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zemlo {

// The calendar year of a short year: 80-99 are 1980-1999, 0-79 are
// 2000-2079 (the suite writes year - 1900 before 2000, year - 2000 after).
int fullYear(int shortYear);
// "1995-02-03".
std::string isoDate(int year, int month, int day);
// Returns true iff the text is a date written YYYY-MM-DD.
bool isIsoDate(std::string_view text);

// The ISO date of a journal archive name ("RES" + two-digit year + month
// text such as "Feb." + two-digit day), or nothing for any other name.
std::optional<std::string> archiveDate(std::string_view fileName);

}  // namespace zemlo
