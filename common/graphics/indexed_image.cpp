/*
 * Keeps the picture as one byte per pixel, row after row, so pixel (x, y) sits at y * width + x,
 * and expands it to real colours on request.
 */
#include "indexed_image.h"

namespace zemlo {

IndexedImage::IndexedImage(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, 0) {}

uint8_t IndexedImage::at(int x, int y) const {
  return contains(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : colour::kBlack;
}

void IndexedImage::set(int x, int y, uint8_t colour) {
  // The mask keeps stored values within 0-15, so rgbaPixels can index kPalette directly; 17 is
  // stored as 1.
  if (contains(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = colour & 0x0F;
}

std::vector<uint8_t> rgbaPixels(const IndexedImage& image) {
  std::vector<uint8_t> bytes;
  bytes.reserve(image.pixels().size() * 4);
  for (uint8_t pixel : image.pixels()) {
    const Rgb& rgb = kPalette[pixel];
    bytes.insert(bytes.end(), {rgb.red, rgb.green, rgb.blue, 255});
  }
  return bytes;
}

}  // namespace zemlo
