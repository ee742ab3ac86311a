#include "line_append.h"

#include <gtest/gtest.h>

#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

struct PlaceCase {
  const char* name;
  std::string contents;
  std::string expected;  // after "NEW\r\n" was added
};

class LinesAddedTest : public ::testing::TestWithParam<PlaceCase> {};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

// Where the new line goes, in memory and in a file: before the first mark,
// on a line of its own, with everything from the mark on kept after it.
TEST_P(LinesAddedTest, NewLineStandsWhereAReaderFindsIt) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(withLinesAdded(c.contents, "NEW\r\n"), c.expected);
  TemporaryDirectory shop;
  shop.write("FILE.EVC", c.contents);
  appendLinesOnNewLine(shop / "FILE.EVC", "NEW\r\n");
  EXPECT_EQ(shop.read("FILE.EVC"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, LinesAddedTest,
    ::testing::Values(PlaceCase{"Empty", "", "NEW\r\n"},
                      PlaceCase{"NoMark", "A\r\n", "A\r\nNEW\r\n"},
                      PlaceCase{"NoMarkLastLineOpen", "A", "A\r\nNEW\r\n"},
                      PlaceCase{"TrailingMark", "A\r\n\x1a", "A\r\nNEW\r\n\x1a"},
                      PlaceCase{"MarkFirst", "\x1a" "A\r\n", "NEW\r\n\x1a" "A\r\n"},
                      PlaceCase{"MarkAfterCarriageReturn", "A\r\x1a", "A\r\nNEW\r\n\x1a"},
                      PlaceCase{"MarkMidLine", "A\r\nBC\x1a" "D\r\n", "A\r\nBC\r\nNEW\r\n\x1a" "D\r\n"},
                      PlaceCase{"JunkWithMoreMarks", "A\r\n\x1a" "j\x1a" "k", "A\r\nNEW\r\n\x1a" "j\x1a" "k"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinesAddedTest, MissingFileIsCreated) {
  TemporaryDirectory shop;
  appendLinesOnNewLine(shop / "NEW.EVC", "NEW\r\n");
  EXPECT_EQ(shop.read("NEW.EVC"), "NEW\r\n");
}

TEST(LinesAddedTest, RewriteKeepsWhatFollowsTheOldMark) {
  EXPECT_EQ(keepingWhatFollowsMark("B\r\n", "A\r\n\x1a" "junk"), "B\r\n\x1a" "junk");
  EXPECT_EQ(keepingWhatFollowsMark("B\r\n", "A\r\n"), "B\r\n");
}

}  // namespace
}  // namespace zemlo
