#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <string>

#include "common/graphics/enter_watch.h"
#include "common/graphics/indexed_image.h"
#include "common/graphics/png_file.h"
#include "common/graphics/raster.h"
#include "common/graphics/stroke_font.h"
#include "common/graphics/terminal_picture.h"

namespace zemlo {
namespace {

// The image as rows of hexadecimal colour digits, for literal comparisons.
std::string rows(const IndexedImage& image) {
  std::string text;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) text += "0123456789abcdef"[image.at(x, y)];
    text += '\n';
  }
  return text;
}

TEST(RasterTest, BarsIncludeTheirCornersAndAreClipped) {
  IndexedImage image(5, 3);
  fillBar(image, {3, 1}, {1, 2}, colour::kWhite);
  fillBar(image, {4, -5}, {9, 0}, colour::kRed);
  EXPECT_EQ(rows(image), "00004\n0fff0\n0fff0\n");
}

TEST(RasterTest, ThickRectangleIsCentredOnItsEdges) {
  IndexedImage image(10, 9);
  drawRectangle(image, {2, 2}, {7, 6}, colour::kLightGreen, 3);
  EXPECT_EQ(rows(image),
            "0000000000\n"
            "0aaaaaaaa0\n"
            "0aaaaaaaa0\n"
            "0aaaaaaaa0\n"
            "0aaa00aaa0\n"
            "0aaaaaaaa0\n"
            "0aaaaaaaa0\n"
            "0aaaaaaaa0\n"
            "0000000000\n");
}

TEST(RasterTest, EllipseFillAndRimFollowTheRadii) {
  IndexedImage image(31, 21);
  const Point centre{15, 10};
  fillEllipse(image, centre, 12, 8, colour::kLightGrey);
  drawEllipse(image, centre, 12, 8, colour::kBlack, 3);
  drawEllipse(image, centre, 6, 4, colour::kRed, 1);
  // Along the axes the 3-pixel rim covers radius-1 to radius+1.
  EXPECT_EQ(image.at(15 + 10, 10), colour::kLightGrey);
  for (int dx : {11, 12, 13}) EXPECT_EQ(image.at(15 + dx, 10), colour::kBlack) << dx;
  EXPECT_EQ(image.at(15 - 12, 10), colour::kBlack);
  EXPECT_EQ(image.at(15, 10 - 9), colour::kBlack);
  EXPECT_EQ(image.at(15, 10 - 6), colour::kLightGrey);
  // A thin rim is one pixel on the axes, closed all round.
  EXPECT_EQ(image.at(15 + 6, 10), colour::kRed);
  EXPECT_EQ(image.at(15 + 5, 10), colour::kLightGrey);
  EXPECT_EQ(image.at(15, 10 + 4), colour::kRed);
  EXPECT_EQ(image.at(15, 10), colour::kLightGrey);
  // Nothing is drawn outside the outer radius.
  EXPECT_EQ(image.at(15 + 14, 10), colour::kBlack);
  EXPECT_EQ(image.at(0, 0), colour::kBlack);
  EXPECT_EQ(image.at(2, 2), colour::kBlack);
}

// A font of one glyph: "I" a stroke 10 units high, 4 units wide.
StrokeFont barFont() {
  StrokeFont font;
  font.capHeight = 10;
  font.glyphs['I'] = {4, {{{2, 0}, {2, 10}}}};
  font.glyphs[' '] = {4, {}};
  return font;
}

TEST(StrokeFontTest, TextIsCentredOnItsWidthAndCapitalHeight) {
  const StrokeFont font = barFont();
  const TextStyle style{&font, 2.0};
  EXPECT_DOUBLE_EQ(textWidth(style, "II "), 24.0);
  IndexedImage image(40, 40);
  drawCentredText(image, style, "II", {20, 20}, colour::kWhite);
  // Width 16 from x 12, strokes at 12 + 4 and 12 + 12; capitals from 10 to 30.
  for (int y = 10; y <= 30; ++y) {
    EXPECT_EQ(image.at(16, y), colour::kWhite) << y;
    EXPECT_EQ(image.at(24, y), colour::kWhite) << y;
  }
  EXPECT_EQ(image.at(16, 9), colour::kBlack);
  EXPECT_EQ(image.at(16, 31), colour::kBlack);
  EXPECT_EQ(image.at(20, 20), colour::kBlack);
  const TextBox box = centredTextBox(style, "II", {20, 20});
  EXPECT_EQ(box.left, 12);
  EXPECT_EQ(box.right, 28);
  EXPECT_EQ(box.top, 10);
  EXPECT_EQ(box.baseline(), 30);
}

uint32_t bigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// The picture is a valid palette PNG whose rows give back the pixels.
TEST(PngFileTest, EncodesThePixelsWithThePalette) {
  IndexedImage image(3, 2);
  image.set(0, 0, colour::kRed);
  image.set(2, 1, colour::kWhite);
  const std::string png = encodePng(image);
  ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  std::string pixels;
  size_t at = 8;
  std::string chunkTypes;
  while (at + 12 <= png.size()) {
    const uint32_t length = bigEndian(png, at);
    const std::string type = png.substr(at + 4, 4);
    const std::string data = png.substr(at + 8, length);
    const std::string typed = type + data;
    EXPECT_EQ(bigEndian(png, at + 8 + length),
              crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())))
        << type;
    chunkTypes += type + " ";
    if (type == "IHDR") {
      EXPECT_EQ(bigEndian(data, 0), 3u);
      EXPECT_EQ(bigEndian(data, 4), 2u);
      EXPECT_EQ(data.substr(8, 2), std::string("\x08\x03", 2));
    }
    if (type == "PLTE") {
      EXPECT_EQ(data.substr(12, 3), std::string("\xaa\x00\x00", 3));
    }
    if (type == "IDAT") {
      uLongf size = 64;
      std::string raw(size, '\0');
      ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                           reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size())),
                Z_OK);
      pixels = raw.substr(0, size);
    }
    at += 12 + length;
  }
  EXPECT_EQ(chunkTypes, "IHDR PLTE IDAT IEND ");
  EXPECT_EQ(pixels, std::string("\x00\x04\x00\x00\x00\x00\x00\x0f", 8));
}

// In symbols the picture fills the terminal's width in its own
// proportions, one placed row after another.
TEST(TerminalPictureTest, SymbolsArePlacedRowByRow) {
  IndexedImage image(64, 48);
  fillBar(image, {0, 0}, {63, 47}, colour::kWhite);
  const std::string text =
      terminalPictureText(image, {40, 30, 8, 16}, PictureMode::kSymbols, PictureColours::kSixteen);
  // 40 columns of 8 pixels hold 320 pixels: 240 pixels high are 15 rows,
  // centred from row 8.
  EXPECT_NE(text.find("\x1b[8;1H"), std::string::npos);
  EXPECT_NE(text.find("\x1b[22;1H"), std::string::npos);
  EXPECT_EQ(text.find("\x1b[23;1H"), std::string::npos);
  EXPECT_EQ(text.find("\x1b[7;1H"), std::string::npos);
}

// Captions go over the symbols at their rows and columns, cut to the
// picture's width; one whose row is taken moves down. Sixels need none.
TEST(TerminalPictureTest, CaptionsAreWrittenOverSymbolsOnly) {
  IndexedImage image(64, 48);
  const std::vector<PictureCaption> captions{{"Hi", 32, 24, colour::kRed, colour::kLightGrey},
                                             {"Yo", 0, 25, colour::kLightGreen, colour::kBlack},
                                             {std::string(50, 'x'), 63, 47, colour::kWhite, colour::kBlue}};
  const std::string text =
      terminalPictureText(image, {40, 30, 8, 16}, PictureMode::kSymbols, PictureColours::kSixteen, captions);
  // Rows 8-22 hold the picture: y 24 of 48 is its row 7, terminal row 15.
  EXPECT_NE(text.find("\x1b[15;20H\x1b[0;31;47mHi"), std::string::npos);
  EXPECT_NE(text.find("\x1b[16;1H\x1b[0;92;40mYo"), std::string::npos);
  EXPECT_NE(text.find("\x1b[22;1H\x1b[0;97;44m" + std::string(40, 'x') + "\x1b"), std::string::npos);
  const std::string sixels =
      terminalPictureText(image, {40, 30, 8, 16}, PictureMode::kSixels, PictureColours::kSixteen, captions);
  EXPECT_EQ(sixels.find("\x1b[0;31;47m"), std::string::npos);
}

// Standard input replaced by a pipe the test writes into.
class PipedInput {
 public:
  PipedInput() {
    if (pipe(ends_) != 0) ADD_FAILURE() << "no pipe";
    saved_ = dup(STDIN_FILENO);
    dup2(ends_[0], STDIN_FILENO);
  }
  ~PipedInput() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
    close(ends_[0]);
    closeWriting();
  }
  void write(const char* text) { ASSERT_GT(::write(ends_[1], text, std::strlen(text)), 0); }
  void closeWriting() {
    if (ends_[1] >= 0) close(ends_[1]);
    ends_[1] = -1;
  }

 private:
  int ends_[2] = {-1, -1};
  int saved_ = -1;
};

TEST(EnterWatchTest, NoticesEnterAndTheEndOfInput) {
  PipedInput input;
  EnterWatch watch;
  EXPECT_EQ(watch.wait(0), EnterWatch::Outcome::kNothing);
  input.write("abc");
  EXPECT_EQ(watch.wait(100), EnterWatch::Outcome::kNothing);
  input.write("x\r");
  EXPECT_EQ(watch.wait(100), EnterWatch::Outcome::kEnter);
  input.write("\n");
  EXPECT_EQ(watch.wait(100), EnterWatch::Outcome::kEnter);
  input.closeWriting();
  EXPECT_EQ(watch.wait(100), EnterWatch::Outcome::kInputEnded);
  EXPECT_EQ(watch.wait(0), EnterWatch::Outcome::kInputEnded);
}

}  // namespace
}  // namespace zemlo
