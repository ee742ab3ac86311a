// IndexedImage: a picture of 16 colours as plain memory.
//
// Each pixel holds a colour number 0-15 of the standard PC palette (0 black
// to 15 white). The image knows nothing of any display: drawing goes into
// it, tests read its pixels back, and the displays and the PNG writer turn
// it into real colours with kPalette.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zemlo {

namespace colour {
inline constexpr uint8_t kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
                         kBrown = 6, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9,
                         kLightGreen = 10, kLightCyan = 11, kLightRed = 12, kLightMagenta = 13,
                         kYellow = 14, kWhite = 15;
}  // namespace colour

struct Rgb {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// The red, green and blue of the 16 colours as an EGA or VGA screen shows them.
inline constexpr std::array<Rgb, 16> kPalette{{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};

class IndexedImage {
 public:
  // A width x height image, every pixel black. REQUIRES: both positive.
  IndexedImage(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels outside the image read as black and ignore writes.
  uint8_t at(int x, int y) const;
  void set(int x, int y, uint8_t colour);
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

// The image as 8-bit red, green, blue, alpha bytes, row after row.
std::vector<uint8_t> rgbaPixels(const IndexedImage& image);

}  // namespace zemlo
