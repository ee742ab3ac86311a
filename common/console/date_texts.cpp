// The date and time texts and the header clock drawn from them.
#include <algorithm>
#include <array>
#include <string>

#include "console_routines.h"

namespace zemlo {
namespace {

constexpr std::array<const char*, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
constexpr uint8_t kDoubleHorizontal = 205;

std::string twoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

void readDateText(Console& console) {
  const DateTime now = console.now();
  DateTexts& texts = console.dateTexts;
  const int month = now.month >= 1 && now.month <= 12 ? now.month : 1;
  texts.day = now.day;
  texts.month = month;
  texts.year = now.year;
  texts.monthName = kMonthNames[month - 1];
  texts.monthText = " " + texts.monthName + " ";
  // Two digits: year - 2000 from 2000 on, else year - 1900; past 2099 the
  // century is dropped too, so the text stays two characters wide.
  const int shortYear = (now.year >= 2000 ? now.year - 2000 : now.year - 1900) % 100;
  texts.yearText = twoDigits(shortYear < 0 ? -shortYear : shortYear);
}

void readTimeText(Console& console) {
  const DateTime now = console.now();
  console.dateTexts.hour = now.hour;
  console.dateTexts.minuteText = twoDigits(now.minute);
}

void drawHeaderClock(Console& console) {
  const DateTexts& texts = console.dateTexts;
  std::string hour = std::to_string(texts.hour);
  if (hour.size() < 2) hour = " " + hour;
  std::string text = " " + std::to_string(texts.day) + texts.monthText + texts.yearText + " ";
  text.push_back(static_cast<char>(kDoubleHorizontal));
  text += " " + hour + ":" + texts.minuteText + " ";
  console.selectArea(1, 1, 80, 25, 1, 15);
  console.moveCursor(59, 1);
  console.writeText(text);
}

bool waitForKeyUntilNextMinute(Console& console) {
  const DateTime now = console.now();
  const int untilNextMinute = (60 - now.second) * 1000 - now.hundredths * 10;
  return console.waitForKey(std::max(untilNextMinute, 1));
}

}  // namespace zemlo
