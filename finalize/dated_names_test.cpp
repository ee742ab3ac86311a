/*
 * Checks the date texts, archive names and clock line against fixed dates, first as plain strings
 * and then on the test console.
 */
#include "dated_names.h"

#include <gtest/gtest.h>

#include "finalize_test_support.h"

namespace zemlo {
namespace {

TEST(DatedNamesTest, DateTextsAndNamesKeepTheirMixedCase) {
  struct Case {
    FinalizeDate date;
    const char* res;
    const char* shortDate;
    int shortYear;
  };
  // 2005 and 2000 give the numbers 5 and 0, while the texts need 05 and 00.
  const Case cases[] = {
      {{3, 2, 1995}, "RES95Feb.03", "3 Feb.95", 95},
      {{7, 1, 2005}, "RES05Jan.07", "7 Jan.05", 5},
      {{31, 5, 2000}, "RES00May.31", "31 May.00", 0},
      {{22, 12, 2026}, "RES26Dez.22", "22 Dez.26", 26},
      {{1, 10, 1999}, "RES99Okt.01", "1 Okt.99", 99},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(datedFileName("RES", c.date), c.res);
    EXPECT_EQ(shortDateText(c.date), c.shortDate);
    EXPECT_EQ(shortYear(c.date), c.shortYear);
  }
  EXPECT_EQ(datedFileName("SP", {3, 2, 1995}), "SP95Feb.03");
  EXPECT_EQ(datedFileName("DAY", {3, 2, 1995}), "DAY95Feb.03");
}

TEST(DatedNamesTest, ClockLineTextAndItsSeparators) {
  EXPECT_EQ(clockLineText({3, 2, 1995}, 14, 5, kColonSeparator), " 3 Feb.95 \xCD 14:05 ");
  // The literal is split because a hex escape takes in all hex digits that follow, so the zeros of
  // the minutes would become part of it.
  EXPECT_EQ(clockLineText({3, 2, 1995}, 9, 0, kWavySeparator), " 3 Feb.95 \xCD  9\xF7" "00 ");
}

TEST(DatedNamesTest, ClockLineStandsAtColumn59OfLine1InTheGivenColours) {
  FinalizeFixture f;
  writeClockLine(f.scripted.console, {3, 2, 1995}, kColonSeparator, kBlue, kWhite);
  EXPECT_EQ(f.text(59, 1, 18), " 3 Feb.95 \xCD 14:05 ");
  EXPECT_EQ(f.attribute(59, 1), 0x1F);
  // The 18 characters fill columns 59 to 76.
  EXPECT_EQ(f.text(77, 1, 1), " ");
}

}  // namespace
}  // namespace zemlo
