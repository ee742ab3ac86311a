// Stroked (vector) fonts and text drawn with them into an IndexedImage.
//
// A StrokeFont holds, for each of the 256 character codes, the glyph's
// advance width and its strokes as polylines in font units, x to the right
// from the glyph's left edge and y upwards from the baseline. Text is scaled
// by a factor and drawn with one-pixel lines. The fonts are loaded elsewhere
// (hershey_fonts.h), so drawing needs no file.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "indexed_image.h"
#include "raster.h"

namespace zemlo {

struct StrokeGlyph {
  int width = 0;
  std::vector<std::vector<Point>> strokes;
};

struct StrokeFont {
  std::array<StrokeGlyph, 256> glyphs;
  // Height of the capitals above the baseline, in font units.
  int capHeight = 21;
};

// A font at a size: the factor from font units to pixels.
struct TextStyle {
  const StrokeFont* font = nullptr;
  double scale = 1.0;
};

// The box a text is placed by: its advance width (spaces included) and the
// capitals' height from baseline to cap line.
struct TextBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // inclusive pixels
  int baseline() const { return bottom; }
};

double textWidth(const TextStyle& style, std::string_view text);
double textHeight(const TextStyle& style);

// The box of the text when centred both ways on the point.
TextBox centredTextBox(const TextStyle& style, std::string_view text, Point centre);

// Draws the text centred horizontally and vertically on the point.
void drawCentredText(IndexedImage& image, const TextStyle& style, std::string_view text,
                     Point centre, uint8_t colour);

}  // namespace zemlo
