// The date and time texts and the header clock drawn from them.
#include <algorithm>
#include <string>

#include "common/base/calendar_texts.h"
#include "console_routines.h"

namespace zemlo {
namespace {

constexpr uint8_t kDoubleHorizontal = 205;

}  // namespace

void readDateText(Console& console) {
  const DateTime now = console.now();
  DateTexts& texts = console.dateTexts;
  const int month = now.month >= 1 && now.month <= 12 ? now.month : 1;
  texts.day = now.day;
  texts.month = month;
  texts.year = now.year;
  texts.monthName = std::string(kMonthNames[month - 1]);
  texts.monthText = " " + texts.monthName + " ";
  // Two digits: year - 2000 from 2000 on, else year - 1900; past 2099 the
  // century is dropped too, so the text stays two characters wide.
  const int year = shortYear(now.year) % 100;
  texts.yearText = twoDigits(year < 0 ? -year : year);
}

void readTimeText(Console& console) {
  const DateTime now = console.now();
  console.dateTexts.hour = now.hour;
  console.dateTexts.minute = now.minute;
}

std::string DateTexts::minuteText() const { return twoDigits(minute); }

void drawHeaderClock(Console& console) {
  const DateTexts& texts = console.dateTexts;
  std::string hour = std::to_string(texts.hour);
  if (hour.size() < 2) hour = " " + hour;
  std::string text = " " + std::to_string(texts.day) + texts.monthText + texts.yearText + " ";
  text.push_back(static_cast<char>(kDoubleHorizontal));
  text += " " + hour + ":" + texts.minuteText() + " ";
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  console.moveCursor(59, 1);
  console.writeText(text);
}

bool waitForKeyUntilNextMinute(Console& console) {
  const DateTime now = console.now();
  const int untilNextMinute = (60 - now.second) * 1000 - now.hundredths * 10;
  return console.waitForKey(std::max(untilNextMinute, 1));
}

}  // namespace zemlo
