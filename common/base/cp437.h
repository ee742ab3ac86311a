// Code page 437, the character set of every screen and data file, and its
// mapping to Unicode for terminals and readable test output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zemlo {

// The Unicode character a CP437 byte shows as. 0 shows as a space and 255
// (the blank filler) as U+00A0.
char32_t cp437ToUnicode(uint8_t byte);

// The CP437 byte for a Unicode character, or -1 when it has none. ASCII maps
// to itself; the CP437 picture characters (such as U+263A for 1) map to
// their codes too.
int unicodeToCp437(char32_t code);

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t code);

std::string cp437ToUtf8(std::string_view cp437);
// Characters with no CP437 form (and malformed UTF-8) become '?'.
std::string utf8ToCp437(std::string_view utf8);

}  // namespace zemlo
