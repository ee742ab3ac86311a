#include "raster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace zemlo {

namespace {

// True when (dx, dy) lies inside the ellipse of radii rx x ry around 0.
bool insideEllipse(int64_t dx, int64_t dy, int64_t rx, int64_t ry) {
  if (rx < 0 || ry < 0) return false;
  return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

}  // namespace

void fillBar(IndexedImage& image, Point from, Point to, uint8_t colour) {
  const int left = std::max(std::min(from.x, to.x), 0);
  const int right = std::min(std::max(from.x, to.x), image.width() - 1);
  const int top = std::max(std::min(from.y, to.y), 0);
  const int bottom = std::min(std::max(from.y, to.y), image.height() - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) image.set(x, y, colour);
  }
}

// Bresenham's line; a thick line widens across its main direction.
void drawLine(IndexedImage& image, Point from, Point to, uint8_t colour, int thickness) {
  const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
  const int stepX = from.x < to.x ? 1 : -1, stepY = from.y < to.y ? 1 : -1;
  const bool mostlyAcross = dx >= -dy;
  const int half = std::max(thickness, 1) / 2;
  int error = dx + dy;
  Point at = from;
  while (true) {
    for (int offset = -half; offset <= half; ++offset) {
      if (mostlyAcross) image.set(at.x, at.y + offset, colour);
      else image.set(at.x + offset, at.y, colour);
    }
    if (at == to) break;
    const int doubled = 2 * error;
    if (doubled >= dy) { error += dy; at.x += stepX; }
    if (doubled <= dx) { error += dx; at.y += stepY; }
  }
}

// The top and bottom edges reach half the thickness past the corners, so
// thick corners are square.
void drawRectangle(IndexedImage& image, Point from, Point to, uint8_t colour, int thickness) {
  const int half = std::max(thickness, 1) / 2;
  const int left = std::min(from.x, to.x) - half, right = std::max(from.x, to.x) + half;
  drawLine(image, {left, from.y}, {right, from.y}, colour, thickness);
  drawLine(image, {to.x, from.y}, to, colour, thickness);
  drawLine(image, {right, to.y}, {left, to.y}, colour, thickness);
  drawLine(image, {from.x, to.y}, from, colour, thickness);
}

void fillEllipse(IndexedImage& image, Point centre, int rx, int ry, uint8_t colour) {
  for (int dy = -ry; dy <= ry; ++dy) {
    for (int dx = -rx; dx <= rx; ++dx) {
      if (insideEllipse(dx, dy, rx, ry)) image.set(centre.x + dx, centre.y + dy, colour);
    }
  }
}

// The rim is the ring between the ellipse grown by half the thickness and
// the one shrunk by the rest, so a 3-pixel rim covers radius r-1 to r+1.
void drawEllipse(IndexedImage& image, Point centre, int rx, int ry, uint8_t colour,
                 int thickness) {
  const int half = std::max(thickness, 1) / 2;
  const int outerX = rx + half, outerY = ry + half;
  const int innerX = rx - half - 1, innerY = ry - half - 1;
  for (int dy = -outerY; dy <= outerY; ++dy) {
    for (int dx = -outerX; dx <= outerX; ++dx) {
      if (insideEllipse(dx, dy, outerX, outerY) && !insideEllipse(dx, dy, innerX, innerY)) {
        image.set(centre.x + dx, centre.y + dy, colour);
      }
    }
  }
}

}  // namespace zemlo
