// The opening page: the framed title page the suite's programs greet the
// user with, drawn into a 16-colour image.
//
// Drawing is a pure function of the word the caller passes, the screen size
// and the two stroked fonts; it needs no display. Every position follows
// from the screen's largest coordinates maxX and maxY (639 x 479 for the
// window, 639 x 349 for an EGA screen).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/graphics/indexed_image.h"
#include "common/graphics/page_display.h"
#include "common/graphics/stroke_font.h"

namespace zemlo {

inline constexpr int kPageMaxX = 639;
inline constexpr int kPageMaxY = 479;
inline constexpr int kEgaMaxY = 349;

// The triplex font of the titles and the small font of "T h e", "B y" and
// the prompt.
struct PageFonts {
  StrokeFont triplex;
  StrokeFont small;
};

enum class PageFont { kTriplex, kSmall };

// The subtitle naming the calling program, chosen by the exact word; any
// other word (lower case included) gives no subtitle.
std::string_view subtitleFor(std::string_view word);

// The font at a size: size 1 is the smallest; the sizes scale linearly.
TextStyle pageTextStyle(const PageFonts& fonts, PageFont font, int size);

// One text of the page, centred both ways on its point.
struct PlacedText {
  std::string text;
  PageFont font = PageFont::kTriplex;
  int size = 1;
  Point centre;
  uint8_t colour = colour::kBlack;
};

// The texts of the page in drawing order (shadows first).
std::vector<PlacedText> pageTexts(std::string_view word, int maxX, int maxY);

// The page's texts as a view writes them over a picture too coarse to read
// them in: each text once, at its front copy, in a colour that reads on its
// background (the prompt on its black bar, the others on the light grey
// ellipse, where the light green copies give way to their black shadows).
std::vector<PictureCaption> pageCaptions(std::string_view word, int maxX = kPageMaxX, int maxY = kPageMaxY);

IndexedImage drawOpeningPage(std::string_view word, const PageFonts& fonts, int maxX = kPageMaxX,
                             int maxY = kPageMaxY);

}  // namespace zemlo
