/*
 * Builds the page from one table of text rows. pageTexts turns the rows into words and pixel
 * positions for a screen size, and both the drawing and the captions take their texts from it, so
 * a change to a row reaches both. drawOpeningPage paints in layers, frame, ellipse, prompt bar and
 * then texts, and a later layer covers what it overlaps. No state is kept between calls.
 */
#include "opening_page.h"

#include <algorithm>
#include <array>

#include "common/graphics/raster.h"

namespace zemlo {

namespace {

constexpr int kLineThickness = 3;
// Pixels per font unit for each step of the size, per font. The small font
// is a font for little texts: at the same size it is a third of the triplex.
constexpr double kTriplexScalePerSize = 0.26;
// Multiplied by the row's size: the prompt at size 5 gets 0.085 x 5 = 0.425 pixels per unit, the
// title at triplex size 6 gets 0.26 x 6 = 1.56.
constexpr double kSmallScalePerSize = 0.085;

constexpr std::string_view kTitle = " Z E M L O 3.6 ";
constexpr std::string_view kMaker = "QUINTARO";
constexpr std::string_view kPrompt = " Press ENTER to continue: ";

struct Subtitle {
  std::string_view word;
  std::string_view text;
};
constexpr std::array<Subtitle, 4> kSubtitles{{
    {"", " Cash register program"},
    {"INSTALL", "Install program for"},
    {"SETUP", "Setup program for"},
    {"END", "Finalize program"},
}};

enum class Words { kThe, kSubtitle, kTitle, kBy, kMaker, kPrompt };

// A text at (cx + dx, (maxY + yAdd) div yDivisor).
struct TextRow {
  Words words;
  PageFont font;
  int size;
  int dx;
  int yAdd;
  int yDivisor;
  uint8_t colour;
};

// The order is the drawing order, so the black copies must come before the coloured ones that
// partly cover them. With maxY 479 the division drops the half: the red title rows give (479 - 12)
// / 2 and (479 - 13) / 2, both 233, so these two copies differ only in x.
constexpr std::array<TextRow, 11> kTextRows{{
    {Words::kThe, PageFont::kSmall, 5, 0, -180, 2, colour::kBlack},
    {Words::kSubtitle, PageFont::kTriplex, 2, 1, -115, 2, colour::kBlack},
    {Words::kTitle, PageFont::kTriplex, 6, 10, -10, 2, colour::kBlack},
    {Words::kTitle, PageFont::kTriplex, 6, 9, -11, 2, colour::kBlack},
    {Words::kBy, PageFont::kSmall, 4, 1, 104, 2, colour::kBlack},
    {Words::kMaker, PageFont::kTriplex, 2, 1, 161, 2, colour::kBlack},
    {Words::kTitle, PageFont::kTriplex, 6, 8, -12, 2, colour::kRed},
    {Words::kTitle, PageFont::kTriplex, 6, 7, -13, 2, colour::kRed},
    {Words::kBy, PageFont::kSmall, 4, 0, 103, 2, colour::kLightGreen},
    {Words::kMaker, PageFont::kTriplex, 2, 0, 159, 2, colour::kLightGreen},
    {Words::kPrompt, PageFont::kSmall, 5, 2, -23, 1, colour::kLightGreen},
}};

std::string_view wordsText(Words words, std::string_view word) {
  switch (words) {
    case Words::kThe: return "T h e";
    case Words::kSubtitle: return subtitleFor(word);
    case Words::kTitle: return kTitle;
    case Words::kBy: return "B y";
    case Words::kMaker: return kMaker;
    case Words::kPrompt: return kPrompt;
  }
  return {};
}

void drawPageFrame(IndexedImage& image, int maxX, int maxY) {
  // The fill comes first because the dark grey line at 33 lies on it; drawn later, the fill would
  // wipe that line out.
  fillBar(image, {30, 30}, {maxX - 30, maxY - 30}, colour::kWhite);
  drawRectangle(image, {10, 10}, {maxX - 10, maxY - 10}, colour::kLightGreen, kLineThickness);
  drawRectangle(image, {20, 20}, {maxX - 20, maxY - 20}, colour::kRed, kLineThickness);
  drawRectangle(image, {33, 33}, {maxX - 33, maxY - 33}, colour::kDarkGrey, kLineThickness);
}

void drawTitleEllipse(IndexedImage& image, Point centre) {
  // The fill has the radii of the outer outline, so it must be painted first or it would cover the
  // two inner ones.
  fillEllipse(image, centre, 260, 140, colour::kLightGrey);
  drawEllipse(image, centre, 260, 140, colour::kBlack, kLineThickness);
  drawEllipse(image, centre, 254, 134, colour::kLightGreen, kLineThickness);
  drawEllipse(image, centre, 244, 124, colour::kRed, kLineThickness);
}

}  // namespace

std::string_view subtitleFor(std::string_view word) {
  for (const Subtitle& subtitle : kSubtitles) {
    if (subtitle.word == word) return subtitle.text;
  }
  return {};
}

TextStyle pageTextStyle(const PageFonts& fonts, PageFont font, int size) {
  // The style is given the address of a font inside `fonts`, so `fonts` must outlive it.
  if (font == PageFont::kSmall) return {&fonts.small, kSmallScalePerSize * size};
  return {&fonts.triplex, kTriplexScalePerSize * size};
}

std::vector<PlacedText> pageTexts(std::string_view word, int maxX, int maxY) {
  const int cx = maxX / 2;
  std::vector<PlacedText> texts;
  for (const TextRow& row : kTextRows) {
    std::string_view text = wordsText(row.words, word);
    // Only a word without a subtitle gives an empty text; its row is left out and the page has 10
    // texts instead of 11.
    if (text.empty()) continue;
    texts.push_back({std::string(text), row.font, row.size,
                     {cx + row.dx, (maxY + row.yAdd) / row.yDivisor}, row.colour});
  }
  return texts;
}

std::vector<PictureCaption> pageCaptions(std::string_view word, int maxX, int maxY) {
  std::vector<PictureCaption> captions;
  for (const PlacedText& placed : pageTexts(word, maxX, maxY)) {
    const bool onBar = placed.text == kPrompt;
    if (placed.colour == colour::kLightGreen && !onBar) continue;
    const PictureCaption caption{placed.text, placed.centre.x, placed.centre.y, placed.colour,
                                 onBar ? colour::kBlack : colour::kLightGrey};
    // Copies are matched by their text, and a later one replaces the earlier in place, so the
    // front copy wins while the order stays. For maxX 639 the title goes through x 329, 328 and
    // 327 and ends at 326 in red.
    auto same = std::find_if(captions.begin(), captions.end(),
                             [&](const PictureCaption& c) { return c.text == placed.text; });
    if (same == captions.end()) {
      captions.push_back(caption);
    } else {
      *same = caption;
    }
  }
  return captions;
}

IndexedImage drawOpeningPage(std::string_view word, const PageFonts& fonts, int maxX, int maxY) {
  // maxX and maxY are the last valid coordinates, so the size is one more.
  IndexedImage image(maxX + 1, maxY + 1);
  const int cx = maxX / 2, cy = maxY / 2;
  drawPageFrame(image, maxX, maxY);
  drawTitleEllipse(image, {cx, cy});
  // The prompt's black bar lies under its text.
  fillBar(image, {cx - 95, maxY - 25}, {cx + 95, maxY - 13}, colour::kBlack);
  for (const PlacedText& text : pageTexts(word, maxX, maxY)) {
    drawCentredText(image, pageTextStyle(fonts, text.font, text.size), text.text, text.centre,
                    text.colour);
  }
  return image;
}

}  // namespace zemlo
