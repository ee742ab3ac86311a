/*
 * Places text around a point and draws its strokes as pixel lines. Measuring and drawing share
 * centredOrigin, so the box from centredTextBox matches where drawCentredText puts the text.
 * Positions stay unrounded until toPixel, so rounding errors do not add up from glyph to glyph.
 * The style's font must not be null.
 */
#include "stroke_font.h"

#include <cmath>

namespace zemlo {

namespace {

// The unrounded left edge and baseline of a centred text.
struct Origin {
  double left = 0;
  double baseline = 0;
};

Origin centredOrigin(const TextStyle& style, std::string_view text, Point centre) {
  return {centre.x - textWidth(style, text) / 2.0, centre.y + textHeight(style) / 2.0};
}

int toPixel(double value) { return static_cast<int>(std::lround(value)); }

void drawGlyph(IndexedImage& image, const StrokeGlyph& glyph, double scale, double left,
               double baseline, uint8_t colour) {
  for (const std::vector<Point>& stroke : glyph.strokes) {
    for (size_t i = 0; i < stroke.size(); ++i) {
      const Point to{toPixel(left + stroke[i].x * scale), toPixel(baseline - stroke[i].y * scale)};
      // The first point is joined to itself, so a stroke of a single point still leaves a dot.
      const Point from = i == 0 ? to
                                : Point{toPixel(left + stroke[i - 1].x * scale),
                                        toPixel(baseline - stroke[i - 1].y * scale)};
      drawLine(image, from, to, colour);
    }
  }
}

}  // namespace

double textWidth(const TextStyle& style, std::string_view text) {
  double units = 0;
  // Reading the text as unsigned char keeps codes above 127 from becoming negative indices.
  for (unsigned char ch : text) units += style.font->glyphs[ch].width;
  return units * style.scale;
}

double textHeight(const TextStyle& style) { return style.font->capHeight * style.scale; }

TextBox centredTextBox(const TextStyle& style, std::string_view text, Point centre) {
  const Origin origin = centredOrigin(style, text, centre);
  return {toPixel(origin.left), toPixel(origin.baseline - textHeight(style)),
          toPixel(origin.left + textWidth(style, text)), toPixel(origin.baseline)};
}

void drawCentredText(IndexedImage& image, const TextStyle& style, std::string_view text,
                     Point centre, uint8_t colour) {
  const Origin origin = centredOrigin(style, text, centre);
  double left = origin.left;
  for (unsigned char ch : text) {
    const StrokeGlyph& glyph = style.font->glyphs[ch];
    drawGlyph(image, glyph, style.scale, left, origin.baseline, colour);
    left += glyph.width * style.scale;
  }
}

}  // namespace zemlo
