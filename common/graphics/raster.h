// Drawing shapes into an IndexedImage: filled bars, lines and rectangle
// outlines of a given thickness, filled ellipses and ellipse outlines.
//
// Coordinates are pixels, (0, 0) the top left corner; every end point is
// part of the shape. A thick line is centred on its ideal line: thickness 3
// adds one pixel on each side. Whatever falls outside the image is clipped.
#pragma once

#include <cstdint>

#include "indexed_image.h"

namespace zemlo {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

void fillBar(IndexedImage& image, Point from, Point to, uint8_t colour);
void drawLine(IndexedImage& image, Point from, Point to, uint8_t colour, int thickness = 1);
void drawRectangle(IndexedImage& image, Point from, Point to, uint8_t colour, int thickness = 1);
// Every pixel inside the ellipse of radii rx x ry around the centre.
void fillEllipse(IndexedImage& image, Point centre, int rx, int ry, uint8_t colour);
// The ellipse's rim, `thickness` pixels wide and centred on it.
void drawEllipse(IndexedImage& image, Point centre, int rx, int ry, uint8_t colour,
                 int thickness = 1);

}  // namespace zemlo
