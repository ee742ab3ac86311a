/*
 * Checks the drawn page by its pixels instead of against a stored picture. inkBox finds the extent
 * of one colour inside a search window, and the tests compare its centre or width with the
 * expected place. The windows are chosen so that other parts of the page in the same colour stay
 * outside, so moving a part of the page can mean moving a window too. Each test of the fixture
 * runs for both screen heights.
 */
#include "opening/opening_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "opening/page_fonts.h"

namespace zemlo {
namespace {

const PageFonts& fonts() {
  // Loaded on first use and then shared by the tests; a failed load throws, so the test that asked
  // for the fonts fails with the reason.
  static const PageFonts loaded = [] {
    std::string reason;
    std::optional<PageFonts> fonts = loadPageFonts(reason);
    if (!fonts) throw std::runtime_error(reason);
    return *fonts;
  }();
  return loaded;
}

struct Box {
  // Starts inside out, so the first pixel found sets all four sides, and right stays -1 when there
  // is none.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
  double centreX() const { return (left + right) / 2.0; }
  double centreY() const { return (top + bottom) / 2.0; }
  int width() const { return right - left + 1; }
};

// The box around the pixels of one colour inside a window of the image.
Box inkBox(const IndexedImage& image, uint8_t colour, int left, int top, int right, int bottom) {
  Box box;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (image.at(x, y) != colour) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  }
  return box;
}

class OpeningPageTest : public ::testing::TestWithParam<int> {
 protected:
  int maxY() const { return GetParam(); }
  int cx() const { return kPageMaxX / 2; }
  int cy() const { return maxY() / 2; }
  IndexedImage page(const std::string& word = "SETUP") const {
    return drawOpeningPage(word, fonts(), kPageMaxX, maxY());
  }
};

TEST_P(OpeningPageTest, ImageHasTheScreenSize) {
  const IndexedImage image = page();
  EXPECT_EQ(image.width(), 640);
  EXPECT_EQ(image.height(), maxY() + 1);
}

// "T h e" lies at y 149 on a 640 x 480 screen and at 84 on an EGA screen;
// the prompt at 456 and 326; the title's red copies around (cx + 7.5, 233
// or 168). Each text is centred on its point.
TEST_P(OpeningPageTest, TextsAreCentredOnTheirPoints) {
  const IndexedImage image = page();
  const int theY = maxY() == 479 ? 149 : 84;
  const Box the = inkBox(image, colour::kBlack, cx() - 80, theY - 14, cx() + 80, theY + 14);
  ASSERT_FALSE(the.empty());
  EXPECT_NEAR(the.centreX(), cx(), 1.5);
  EXPECT_NEAR(the.centreY(), theY, 1.0);

  const int promptY = maxY() == 479 ? 456 : 326;
  // Stops at maxY - 13, above the light green frame line around maxY - 10, which would otherwise
  // count as ink of the prompt.
  const Box prompt = inkBox(image, colour::kLightGreen, cx() - 95, maxY() - 35, cx() + 95, maxY() - 13);
  ASSERT_FALSE(prompt.empty());
  EXPECT_NEAR(prompt.centreX(), cx() + 2, 2.0);
  EXPECT_NEAR(prompt.centreY(), promptY, 1.0);

  const int titleY = maxY() == 479 ? 233 : 168;
  // The red ellipse must stay outside: 26 rows above the centre, at the window's farthest row, its
  // line is still about 238 pixels from the middle, beyond the 232 searched.
  const Box title = inkBox(image, colour::kRed, cx() - 232, titleY - 20, cx() + 232, titleY + 20);
  ASSERT_FALSE(title.empty());
  // The two red copies sit at cx + 7 and cx + 8, so their joint box has its middle at cx + 7.5.
  EXPECT_NEAR(title.centreX(), cx() + 7.5, 1.5);
  EXPECT_NEAR(title.centreY(), titleY, 1.0);
}

struct FramePixel {
  int x, y;  // negative: counted back from maxX or maxY (-1 is the last)
  uint8_t colour;
};

TEST_P(OpeningPageTest, FrameAndEllipseLieWhereTheyBelong) {
  const IndexedImage image = page();
  const int x0 = cx(), y0 = cy();
  // Lines are 3 pixels thick, one to each side of their coordinate, so neighbours are checked too:
  // the outer ellipse covers x0 + 259 to x0 + 261, and x0 + 262 is white again. The pixels at x0 -
  // 96 and x0 - 94 on row maxY - 20 show that the prompt bar covers the red frame line only within
  // its own width.
  const FramePixel pixels[] = {
      {5, y0, colour::kBlack},           {9, y0, colour::kLightGreen},
      {10, y0, colour::kLightGreen},     {11, y0, colour::kLightGreen},
      {12, y0, colour::kBlack},          {20, y0, colour::kRed},
      {30, y0, colour::kWhite},          {33, y0, colour::kDarkGrey},
      {x0, 10, colour::kLightGreen},     {x0, maxY() - 10, colour::kLightGreen},
      {x0 - 150, maxY() - 20, colour::kRed}, {x0, maxY() - 33, colour::kDarkGrey},
      {kPageMaxX - 20, y0, colour::kRed}, {x0 - 96, maxY() - 20, colour::kRed},
      {x0 + 262, y0, colour::kWhite},    {x0 + 261, y0, colour::kBlack},
      {x0 + 259, y0, colour::kBlack},    {x0 + 258, y0, colour::kLightGrey},
      {x0 + 254, y0, colour::kLightGreen}, {x0 + 250, y0, colour::kLightGrey},
      {x0 - 244, y0, colour::kRed},      {x0, y0 - 140, colour::kBlack},
      {x0, y0 + 134, colour::kLightGreen}, {x0, y0 - 124, colour::kRed},
      {x0 - 95, maxY() - 13, colour::kBlack}, {x0 - 94, maxY() - 20, colour::kBlack}, {x0 + 95, maxY() - 25, colour::kBlack},
  };
  for (const FramePixel& pixel : pixels) {
    EXPECT_EQ(image.at(pixel.x, pixel.y), pixel.colour) << "at " << pixel.x << "," << pixel.y;
  }
}

// The subtitle band holds the caller's subtitle, as wide as its text, and
// nothing for a word it does not know (lower case included).
TEST_P(OpeningPageTest, SubtitleNamesTheCaller) {
  const int subtitleY = (maxY() - 115) / 2;
  const struct {
    const char* word;
    const char* subtitle;
  } cases[] = {{"", " Cash register program"}, {"INSTALL", "Install program for"},
               {"SETUP", "Setup program for"},  {"END", "Finalize program"},
               {"install", ""},                 {"RECORD", ""}};
  for (const auto& c : cases) {
    const IndexedImage image = page(c.word);
    // 74 rows above the centre, at the top of this window, the black ellipse outline is about 220
    // pixels out, so 200 to each side leaves it out. An unknown word must then give no black pixel
    // at all.
    const Box ink = inkBox(image, colour::kBlack, cx() - 200, subtitleY - 17, cx() + 200, subtitleY + 17);
    if (*c.subtitle == '\0') {
      EXPECT_TRUE(ink.empty()) << "word " << c.word;
      continue;
    }
    ASSERT_FALSE(ink.empty()) << "word " << c.word;
    const TextStyle style = pageTextStyle(fonts(), PageFont::kTriplex, 2);
    EXPECT_NEAR(ink.width(), textWidth(style, c.subtitle), 12.0) << "word " << c.word;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, OpeningPageTest, ::testing::Values(kPageMaxY, kEgaMaxY),
                         [](const auto& info) { return info.param == kPageMaxY ? "Vga" : "Ega"; });

}  // namespace
}  // namespace zemlo
