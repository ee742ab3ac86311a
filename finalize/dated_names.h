// Finalize's date texts, its clock line and the dated names of its
// archives (RES95Feb.03 for the journal of 3 February 1995).
#pragma once

#include <string>

#include "common/console/colours.h"

namespace zemlo {

class Console;

// The date of the run, read once at start; every file and screen uses it.
struct FinalizeDate {
  int day = 1;
  int month = 1;  // 1-12
  int year = 2000;
};

FinalizeDate readFinalizeDate(Console& console);

// "03": the day with a leading zero.
std::string dayText(const FinalizeDate& date);
// "Feb.": four characters, the month's name and a full stop.
std::string monthText(const FinalizeDate& date);
// 95 for 1995, 5 for 2005.
int shortYear(const FinalizeDate& date);
// "95", "05": shortYear with at least two digits.
std::string yearText(const FinalizeDate& date);
// "3 Feb.95": the day without padding, a space, monthText and yearText.
std::string shortDateText(const FinalizeDate& date);

// The prefix, yearText, monthText and dayText: datedFileName("RES", 3 Feb
// 1995) is "RES95Feb.03". The case is kept as it is.
std::string datedFileName(const std::string& prefix, const FinalizeDate& date);

// The clock line text: " 3 Feb.95 ═ 14:05 " with the given separator
// between hour and minute.
std::string clockLineText(const FinalizeDate& date, int hour, int minute, char separator);

// Reads the time and writes the clock line at column 59 of line 1 in the
// given colours, the whole screen being the active area afterwards.
void writeClockLine(Console& console, const FinalizeDate& date, char separator, Colour background,
                    Colour foreground);

inline constexpr char kColonSeparator = ':';
inline constexpr char kWavySeparator = '\xF7';  // "≈"

}  // namespace zemlo
