/*
 * Checks the CP437 mapping in both directions on chosen characters, on the bytes 1 to 255 as a
 * round trip, and on whole strings with unmappable or cut input.
 */
#include "common/base/cp437.h"

#include <gtest/gtest.h>

namespace zemlo {
namespace {

TEST(Cp437, NamedCharactersMapBothWays) {
  struct Case {
    uint8_t byte;
    char32_t unicode;
  } cases[] = {
      {'A', U'A'},       {205, U'═'}, {186, U'║'}, {201, U'╔'}, {187, U'╗'},
      {200, U'╚'},       {188, U'╝'}, {196, U'─'}, {217, U'┘'}, {220, U'▄'},
      {219, U'█'},       {223, U'▀'}, {129, U'ü'}, {225, U'ß'}, {156, U'£'},
      {255, U'\u00A0'},  {1, U'☺'},   {127, U'⌂'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437ToUnicode(c.byte), c.unicode) << int(c.byte);
    EXPECT_EQ(unicodeToCp437(c.unicode), c.byte) << int(c.byte);
  }
  // Kept out of the table because it does not map back: a space returns as 32.
  EXPECT_EQ(cp437ToUnicode(0), U' ');
  EXPECT_EQ(unicodeToCp437(U'€'), -1);
}

TEST(Cp437, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(utf8ToCp437(cp437ToUtf8(all)), all);
}

TEST(Cp437, TextConversion) {
  EXPECT_EQ(cp437ToUtf8("<\xC4\xD9"), "<─┘");
  // The literal is split because the e would otherwise be read as another digit of the hex escape.
  EXPECT_EQ(utf8ToCp437("Grüße €"), "Gr\x81\xE1" "e ?");
  EXPECT_EQ(utf8ToCp437("\xC3"), "?");  // cut sequence
}

}  // namespace
}  // namespace zemlo
