#pragma once

#include <string>
#include <string_view>

namespace zemlo {

// a-z become A-Z; every other code, including the CP437 letters above 127,
// is returned unchanged. The programs upper-case typed keys with this, so a
// key code outside the byte range passes through as it is.
constexpr int toUpperAscii(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

constexpr char toUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string toUpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = toUpperAscii(c);
  return upper;
}

}  // namespace zemlo
