// Where a program shows a full-screen picture: the displays it can open,
// best first, and the plain text screen for when none opens.
//
// Programs depend on these interfaces only; the SDL2 window and the
// terminal picture (libchafa) are the real implementations, tests use
// fakes. A display that opens shows the picture until the user presses
// Enter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "indexed_image.h"

namespace zemlo {

// A text of a picture: what it says, the point of the image it is centred
// on, and its colour and background (two of the 16). A view that can draw
// the picture only so coarsely that its lettering cannot be read (block
// symbols in a terminal) writes these texts over it as text; the others
// show the picture alone.
struct PictureCaption {
  std::string text;
  int x = 0;
  int y = 0;
  uint8_t colour = 0;
  uint8_t background = 0;
};

class PictureView {
 public:
  virtual ~PictureView() = default;
  // Shows the image and returns when Enter was pressed (or the view was
  // closed, or its input ended).
  virtual void showUntilEnter(const IndexedImage& image, const std::vector<PictureCaption>& captions) = 0;
  // A picture without captions.
  void showUntilEnter(const IndexedImage& image) { showUntilEnter(image, {}); }
};

// The result of opening a view: the view, or the reason it did not open.
struct OpenedView {
  std::unique_ptr<PictureView> view;
  std::string reason;
};

class PageDisplays {
 public:
  virtual ~PageDisplays() = default;
  // A window on a real display (X11, Wayland, the framebuffer).
  virtual OpenedView openWindow(int width, int height) = 0;
  // A picture drawn inside the terminal itself.
  virtual OpenedView openTerminalPicture() = 0;
  // The plain text screen: one line of text with its line end, and a line
  // read from the keyboard (returns at Enter or when input ends).
  virtual void writeLine(std::string_view text) = 0;
  virtual void readLine() = 0;
};

}  // namespace zemlo
