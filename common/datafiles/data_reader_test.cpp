/*
 * Tests of DataReader over short literals: where text stops, how numbers are found across lines,
 * and which file and line an error names. Most run several reads on one reader, so each
 * expectation depends on the position and line left by the reads before it. One test checks
 * findLineEnd directly, without a reader.
 */
#include "data_reader.h"

#include <gtest/gtest.h>

#include "common/base/runtime_error.h"

namespace zemlo {
namespace {

TEST(DataReaderTest, TextStopsBeforeLineEndWithoutConsumingIt) {
  DataReader r("ABCDEFGH\r\nXY", "F");
  EXPECT_EQ(r.readText(3), "ABC");
  EXPECT_EQ(r.readText(10), "DEFGH");
  EXPECT_EQ(r.readText(10), "");  // still before the CR
  EXPECT_EQ(r.line(), 1);
  r.skipLine();
  EXPECT_EQ(r.line(), 2);
  EXPECT_EQ(r.readText(10), "XY");
  EXPECT_TRUE(r.atEnd());
}

TEST(DataReaderTest, TextAlsoStopsBeforeABareLineFeed) {
  DataReader r("AB\nCD\r\n", "F");
  EXPECT_EQ(r.readText(10), "AB");
  EXPECT_EQ(r.line(), 1);
  r.skipLine();
  EXPECT_EQ(r.readRestOfLine(), "CD");
}

// Line ends are searched sixteen bytes at a time; one at each place
// within and across those blocks, and none at all, must be found alike.
TEST(DataReaderTest, LineEndIsFoundAtEveryPlace) {
  for (size_t size : {0, 1, 15, 16, 17, 40}) {
    const std::string plain(size, 'x');
    EXPECT_EQ(findLineEnd(plain), size);
    for (size_t at = 0; at < size; ++at) {
      for (char end : {'\r', '\n'}) {
        std::string text = plain;
        text[at] = end;
        if (at + 1 < size) text[size - 1] = '\n';  // a later end does not count
        EXPECT_EQ(findLineEnd(text), at) << "size " << size << " at " << at;
      }
    }
  }
  EXPECT_EQ(findLineEnd(std::string(20, '\xFF') + "\n"), 20u);  // bytes above 127 are no line end
}

// Only the line feed raises the line number, so CR LF counts as one line. Reading at the end does
// not move, so the mark comes back each time.
TEST(DataReaderTest, CharTakesLineEndsAndYieldsMarkAtEnd) {
  DataReader r("a\r\n", "F");
  EXPECT_EQ(r.readChar(), 'a');
  EXPECT_EQ(r.readChar(), '\r');
  EXPECT_EQ(r.readChar(), '\n');
  EXPECT_EQ(r.line(), 2);
  EXPECT_EQ(r.readChar(), kEndOfFileMark);
  EXPECT_EQ(r.readChar(), kEndOfFileMark);
}

TEST(DataReaderTest, EndOfFileMarkHidesTheRest) {
  // The literal is split because C and D are hex digits and would otherwise be read as part of the
  // \x1A escape.
  DataReader r("AB\x1A" "CD\r\n12", "F");
  EXPECT_EQ(r.readText(10), "AB");
  EXPECT_TRUE(r.atEnd());
  EXPECT_FALSE(r.tokenAhead());
  EXPECT_EQ(r.readInteger(), 0);
  EXPECT_EQ(r.readChar(), kEndOfFileMark);
}

TEST(DataReaderTest, NumbersAreBlankSeparatedTokensAcrossLines) {
  DataReader r(" 12\t-7\r\n\r\n  3.25 +4\r\n", "F");
  EXPECT_EQ(r.readInteger(), 12);
  EXPECT_EQ(r.readInteger(), -7);
  EXPECT_EQ(r.readAmount(), Amount::fromMicros(3'250'000));
  // Two line feeds lie before 3.25, one of them ending the blank line; the one after +4 is not
  // passed yet.
  EXPECT_EQ(r.line(), 3);
  EXPECT_TRUE(r.tokenAhead());
  EXPECT_EQ(r.readInteger(), 4);
  EXPECT_FALSE(r.tokenAhead());   // only the line end is left
  EXPECT_EQ(r.readInteger(), 0);  // end of file before any digit
  EXPECT_EQ(r.readAmount(), Amount());
}

// Nine billion does not fit in 32 bits, so a narrower type on the way would show here.
TEST(DataReaderTest, SixtyFourBitCountsReadWhole) {
  DataReader r("9000000000 -9000000000", "F");
  EXPECT_EQ(r.readInteger(), 9'000'000'000);
  EXPECT_EQ(r.readInteger(), -9'000'000'000);
}

// Bytes whose second token is unreadable, and the line that token stands on.
struct BadNumber {
  const char* bytes;
  long line;
};

class DataReaderBadNumberTest : public testing::TestWithParam<BadNumber> {};

TEST_P(DataReaderBadNumberTest, ThrowsRuntimeError106WithFileAndLine) {
  DataReader r(GetParam().bytes, "PRICELST.$$$");
  r.readInteger();  // the first token is always good
  try {
    r.readInteger();
    // Reached only when nothing was thrown; without it a reader that accepts the token would pass
    // the test.
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 106);
    EXPECT_EQ(e.file(), "PRICELST.$$$");
    EXPECT_EQ(e.line(), GetParam().line);
  }
}

INSTANTIATE_TEST_SUITE_P(Tokens, DataReaderBadNumberTest,
                         testing::Values(BadNumber{"1 x", 1}, BadNumber{"1\r\n\r\n12a", 3},
                                         BadNumber{"1 1.5", 1}, BadNumber{"1 +-3", 1},
                                         BadNumber{"1 -", 1}, BadNumber{"1\r\n99999999999999999999", 2}));

TEST(DataReaderTest, AmountTokenMustBeANumber) {
  DataReader r("\r\n1,50", "SHOPDATA.EVC");
  EXPECT_THROW(
      {
        try {
          r.readAmount();
        } catch (const RuntimeError& e) {
          EXPECT_EQ(e.line(), 2);
          // EXPECT_THROW checks only the type, so the line is checked inside and the error is
          // thrown on for it to see.
          throw;
        }
      },
      RuntimeError);
}

TEST(DataReaderTest, Int16FieldsKeepTheirRange) {
  DataReader r("32767 -32768\r\n32768", "F");
  EXPECT_EQ(r.readInt16(), 32767);
  EXPECT_EQ(r.readInt16(), -32768);
  try {
    r.readInt16();
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 106);
    EXPECT_EQ(e.line(), 2);
  }
}

}  // namespace
}  // namespace zemlo
