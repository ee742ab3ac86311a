/*
 * Turns the run's date into the texts that screens, reports and archive names share.
 * readFinalizeDate fetches the date, the small text functions build on one another up to
 * shortDateText and datedFileName, and writeClockLine joins the date with a freshly read time.
 */
#include "dated_names.h"


#include "common/base/calendar_texts.h"
#include "common/console/console.h"

namespace zemlo {
namespace {

constexpr char kDoubleHorizontal = '\xCD';  // "═"

}  // namespace

FinalizeDate readFinalizeDate(Console& console) {
  const DateTime now = console.now();
  // A month outside 1 to 12 becomes January, which keeps the struct's range of 1 to 12.
  return FinalizeDate{now.day, now.month >= 1 && now.month <= 12 ? now.month : 1, now.year};
}

std::string dayText(const FinalizeDate& date) { return twoDigits(date.day); }

std::string monthText(const FinalizeDate& date) {
  return std::string(kMonthNames[date.month >= 1 && date.month <= 12 ? date.month - 1 : 0]) + ".";
}

int shortYear(const FinalizeDate& date) { return shortYear(date.year); }

std::string yearText(const FinalizeDate& date) { return twoDigits(shortYear(date)); }

std::string shortDateText(const FinalizeDate& date) {
  return std::to_string(date.day) + " " + monthText(date) + yearText(date);
}

std::string datedFileName(const std::string& prefix, const FinalizeDate& date) {
  return prefix + yearText(date) + monthText(date) + dayText(date);
}

std::string clockLineText(const FinalizeDate& date, int hour, int minute, char separator) {
  std::string hourText = std::to_string(hour);
  if (hourText.size() < 2) hourText.insert(0, 1, ' ');
  std::string text = " " + shortDateText(date) + " ";
  text.push_back(kDoubleHorizontal);
  text += " " + hourText;
  text.push_back(separator);
  text += twoDigits(minute) + " ";
  return text;
}

void writeClockLine(Console& console, const FinalizeDate& date, char separator, Colour background,
                    Colour foreground) {
  // Only the hour and minute are read anew; past midnight the line keeps the date of the run.
  const DateTime now = console.now();
  console.selectArea(1, 1, 80, 25, background, foreground);
  console.moveCursor(59, 1);
  console.writeText(clockLineText(date, now.hour, now.minute, separator));
}

}  // namespace zemlo
