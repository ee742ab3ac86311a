#include "short_amount.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zemlo {
namespace {

// Each token stands in a line padded as the journal's number columns are,
// at every offset from the line's start; where the short reading takes it,
// it must give Amount::parse's value and move past the token.
TEST(ShortAmountTest, TakesTheUsualFormsAndLeavesTheRest) {
  const struct {
    const char* token;
    bool taken;
  } cases[] = {
      {"1.00", true},          {"-12.50", true},      {"+7.25", true},         {"0", true},
      {"12345678", true},      {"12345678.123456", true}, {"-1234567.123456", true}, {".5", true},
      {"5.", true},            {"-0.00", true},       {"00000000.000001", true}, {"99999999.99", true},
      {"123456789.12", false}, {"1.1234567", false},  {"1.2.3", false},        {".", false},
      {"-.", false},           {"-", false},          {"1E2", false},          {"1.0x", false},
      {"--1", false},          {"1-", false},         {"1234567890123456", false},
  };
  for (const auto& c : cases) {
    const std::string token = c.token;
    for (size_t before = 8; before < 20; ++before) {
      const std::string line = std::string(before, ' ') + token + std::string(12, ' ') + "9:07";
      size_t pos = before;
      Amount value = Amount::fromCents(4242);
      const bool taken = readShortAmount(line, pos, value);
      EXPECT_EQ(taken, c.taken) << token << " after " << before;
      if (taken) {
        EXPECT_EQ(value, Amount::parse(token).value()) << token;
        EXPECT_EQ(pos, before + token.size()) << token;
      } else {
        EXPECT_EQ(pos, before) << token;
        EXPECT_EQ(value, Amount::fromCents(4242)) << token;
      }
    }
  }
}

// The words of eight bytes it reads must lie in the text: too near its
// start or end, the token is left to the reader that walks it.
TEST(ShortAmountTest, LeavesATokenTooNearTheTextsEnds) {
  const struct {
    std::string text;
    size_t pos;
  } cases[] = {
      {"  12.50" + std::string(20, ' '), 2},              // whole digits within eight of the start
      {std::string(10, ' ') + "12345678.5      ", 10},   // decimals within eight of the end
      {std::string(10, ' ') + "12.50 ", 10},              // fewer than sixteen bytes left
  };
  for (const auto& c : cases) {
    size_t pos = c.pos;
    Amount value;
    EXPECT_FALSE(readShortAmount(c.text, pos, value)) << c.text;
  }
  std::string nearStart = "      12" + std::string(20, ' ');
  size_t pos = 6;
  Amount value;
  EXPECT_TRUE(readShortAmount(nearStart, pos, value));
  EXPECT_EQ(value, Amount::fromInteger(12));
}

}  // namespace
}  // namespace zemlo
