#include "iso_dates.h"

#include <cctype>
#include <cstdio>

#include "common/base/calendar_texts.h"

namespace zemlo {
namespace {

constexpr std::string_view kArchivePrefix = "RES";
constexpr size_t kArchiveNameLength = 11;  // RES95Feb.03

bool digits(std::string_view text) {
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return !text.empty();
}

int twoDigitValue(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

int daysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

int fullYear(int shortYear) { return shortYear >= 80 ? 1900 + shortYear : 2000 + shortYear; }

std::string isoDate(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

bool isIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  if (!digits(text.substr(0, 4)) || !digits(text.substr(5, 2)) || !digits(text.substr(8, 2))) return false;
  const int year = std::stoi(std::string(text.substr(0, 4)));
  const int month = twoDigitValue(text.substr(5, 2)), day = twoDigitValue(text.substr(8, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= daysIn(year, month);
}

std::optional<std::string> archiveDate(std::string_view name) {
  if (name.size() != kArchiveNameLength || !name.starts_with(kArchivePrefix) || name[8] != '.') return std::nullopt;
  const std::string_view year = name.substr(3, 2), monthName = name.substr(5, 3), day = name.substr(9, 2);
  if (!digits(year) || !digits(day)) return std::nullopt;
  for (size_t m = 0; m < kMonthNames.size(); ++m) {
    if (kMonthNames[m] != monthName) continue;
    const std::string date = isoDate(fullYear(twoDigitValue(year)), static_cast<int>(m + 1), twoDigitValue(day));
    if (isIsoDate(date)) return date;
  }
  return std::nullopt;
}

}  // namespace zemlo
