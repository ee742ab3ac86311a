#include "common/console/justified_text.h"

#include <gtest/gtest.h>

namespace zemlo {
namespace {

// Blanks on the left up to the width; a text as wide or wider stays whole,
// and a width of zero or less adds nothing.
TEST(JustifiedText, FillsOnTheLeftAndNeverCuts) {
  struct Case {
    std::string_view text;
    int width;
    std::string_view justified;
  };
  const Case cases[] = {{"7", 3, "  7"}, {"abc", 3, "abc"}, {"abcd", 3, "abcd"},     {"", 2, "  "},
                        {"x", 0, "x"},   {"x", -4, "x"},    {"12.50", 8, "   12.50"}};
  for (const Case& c : cases)
    EXPECT_EQ(rightJustified(c.text, c.width), c.justified) << c.text << " " << c.width;
}

TEST(JustifiedText, NumbersAsTheirDecimalText) {
  EXPECT_EQ(rightJustified(int64_t{42}, 4), "  42");
  EXPECT_EQ(rightJustified(int64_t{-5}, 3), " -5");
  EXPECT_EQ(rightJustified(int64_t{123456}, 3), "123456");
}

}  // namespace
}  // namespace zemlo
