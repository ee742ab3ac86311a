/*
 * Builds fields with chained calls and compares the bytes with the exact text expected, including
 * values wider than their width.
 */
#include "data_writer.h"

#include <gtest/gtest.h>

namespace zemlo {
namespace {

TEST(DataWriterTest, FieldsRightJustifiedAndWrittenWholeWhenLonger) {
  struct Case {
    DataWriter written;
    const char* expected;
  };
  // "-0.50" has five characters, so width 7 puts two blanks before it; 12'345'000 millionths is
  // 12.345, which two decimals round to 12.35.
  Case cases[] = {
      {DataWriter().text("AB", 5), "   AB"},
      {DataWriter().text("ABCDEF", 3), "ABCDEF"},
      {DataWriter().integer(-42, 5), "  -42"},
      {DataWriter().integer(123456, 3), "123456"},
      {DataWriter().integer(0), "0"},
      {DataWriter().amount(Amount::fromCents(-50), 2, 7), "  -0.50"},
      {DataWriter().amount(Amount::fromMicros(12'345'000), 2, 0), "12.35"},
      {DataWriter().amount(Amount::fromCents(100000000), 2, 9), "1000000.00"},
      {DataWriter().twoDigits(7).character(':').twoDigits(59), "07:59"},
      {DataWriter().repeat('\xFF', 2).repeat('x', -1).endLine(), "\xFF\xFF\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written.bytes(), c.expected);
}

}  // namespace
}  // namespace zemlo
