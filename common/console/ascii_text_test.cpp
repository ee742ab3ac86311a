#include "common/console/ascii_text.h"

#include <gtest/gtest.h>

namespace zemlo {
namespace {

TEST(AsciiText, OnlyLowerCaseAsciiLettersChange) {
  struct Case {
    int key;
    int upper;
  };
  // The letters' edges, the codes just outside them, digits and signs, a
  // CP437 letter (0x84, a with diaeresis), the blank filler 255 and an
  // extended key code beyond the byte range.
  const Case cases[] = {{'a', 'A'}, {'z', 'Z'}, {'m', 'M'}, {'`', '`'}, {'{', '{'},
                        {'A', 'A'}, {'Z', 'Z'}, {'5', '5'}, {'$', '$'}, {0, 0},
                        {0x84, 0x84}, {255, 255}, {0x148, 0x148}, {-1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(toUpperAscii(c.key), c.upper) << c.key;
    if (c.key >= -128 && c.key < 256) {
      EXPECT_EQ(toUpperAscii(static_cast<char>(c.key)), static_cast<char>(c.upper)) << c.key;
    }
  }
}

TEST(AsciiText, StringFormUpperCasesEachLetterAndKeepsOtherBytes) {
  EXPECT_EQ(toUpperAscii("abc xyz-09"), "ABC XYZ-09");
  EXPECT_EQ(toUpperAscii(std::string("caf\x82 \xff")), std::string("CAF\x82 \xff"));
  EXPECT_EQ(toUpperAscii(""), "");
}

}  // namespace
}  // namespace zemlo
