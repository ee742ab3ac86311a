// The picture inside the terminal through libchafa: sixel or kitty graphics
// where the terminal has them, Unicode block symbols in any other terminal
// (and inside tmux or screen, which pass no graphics through). It fills the
// terminal, keeps the picture's proportions and is drawn again when the
// terminal's size changes. Enter ends it. In block symbols no lettering of
// the picture can be read, so the picture's captions are written over it
// as terminal text, each on the row and around the column where it stands.
#pragma once

#include <string>
#include <vector>

#include "page_display.h"

namespace zemlo {

enum class PictureMode { kSymbols, kSixels, kKitty };
enum class PictureColours { kSixteen, k256, kTrueColour };

struct TerminalGeometry {
  int columns = 80;
  int rows = 25;
  int cellWidth = 8;    // pixels of one character cell, where known
  int cellHeight = 16;
};

// The bytes that draw the image in a terminal of that geometry: the cursor
// moves to each row of the picture, centred in the terminal. In symbols the
// captions follow as text, cut to the picture's width; a caption whose row
// another one has taken goes to the next free row below.
std::string terminalPictureText(const IndexedImage& image, const TerminalGeometry& geometry,
                                PictureMode mode, PictureColours colours,
                                const std::vector<PictureCaption>& captions = {});

OpenedView openTerminalPicture();

}  // namespace zemlo
