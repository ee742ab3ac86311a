// Month names and number texts shared by the header clock, the journal's
// start records and finalize's dated texts and file names.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zemlo {

// The names of months 1 to 12 as every date of the suite writes them.
inline constexpr std::array<std::string_view, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                              "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

// The year without its century: 95 for 1995, 5 for 2005.
constexpr int shortYear(int year) { return year < 2000 ? year - 1900 : year - 2000; }

// The number with a leading zero when it has one digit: "07", "59", "123".
inline std::string twoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace zemlo
