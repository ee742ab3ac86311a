/*
 * Shows a picture inside the terminal, as Kitty or sixel graphics where the terminal has them and
 * as coloured block symbols otherwise. openTerminalPicture checks that the terminal is usable,
 * detects its abilities once and hands them to the view. The view measures the terminal at each
 * poll and has terminalPictureText build the output anew when the columns or rows changed. There
 * pictureCells picks the size, chafaText converts the pixels, and for symbols captionText writes
 * the captions over them.
 */
#include "terminal_picture.h"

#include <chafa.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "enter_watch.h"

// POSIX leaves it to the program to declare this; detectTermInfo passes it on.
extern char** environ;

namespace zemlo {

namespace {

constexpr int kPollMs = 200;
// Checked on opening only; a terminal made smaller later still gets its picture.
constexpr int kSmallestColumns = 20, kSmallestRows = 8;

// What the terminal can show, from the terminal database and environment.
struct TerminalAbilities {
  // The defaults ask the least of a terminal; detectAbilities replaces them only when it finds a
  // sequence for more.
  PictureMode mode = PictureMode::kSymbols;
  PictureColours colours = PictureColours::kSixteen;
};

// The terminal's sequences from the database, completed by the common ones.
ChafaTermInfo* detectTermInfo() {
  ChafaTermDb* database = chafa_term_db_get_default();
  ChafaTermInfo* info = chafa_term_db_detect(database, environ);
  ChafaTermInfo* common = chafa_term_db_get_fallback_info(database);
  chafa_term_info_supplement(info, common);
  chafa_term_info_unref(common);
  // The reference passes to the caller, who has to unref it.
  return info;
}

TerminalAbilities detectAbilities() {
  ChafaTermInfo* info = detectTermInfo();
  TerminalAbilities abilities;
  // A terminal multiplexer passes no picture sequences through.
  const bool multiplexed = std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr;
  // Kitty is tried first, so a terminal that knows both protocols gets Kitty.
  if (!multiplexed && chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    abilities.mode = PictureMode::kKitty;
  } else if (!multiplexed && chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    abilities.mode = PictureMode::kSixels;
  }
  // Colours are judged apart from the mode, so symbols inside a multiplexer can still be in true
  // colour.
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT)) {
    abilities.colours = PictureColours::kTrueColour;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256)) {
    abilities.colours = PictureColours::k256;
  }
  chafa_term_info_unref(info);
  return abilities;
}

ChafaPixelMode pixelMode(PictureMode mode) {
  switch (mode) {
    case PictureMode::kSixels: return CHAFA_PIXEL_MODE_SIXELS;
    case PictureMode::kKitty: return CHAFA_PIXEL_MODE_KITTY;
    case PictureMode::kSymbols: break;
  }
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

ChafaCanvasMode canvasMode(PictureColours colours) {
  switch (colours) {
    case PictureColours::kTrueColour: return CHAFA_CANVAS_MODE_TRUECOLOR;
    // The 240-colour mode leaves out the first 16 of the 256 colours, whose look varies between
    // terminals.
    case PictureColours::k256: return CHAFA_CANVAS_MODE_INDEXED_240;
    case PictureColours::kSixteen: break;
  }
  return CHAFA_CANVAS_MODE_INDEXED_16;
}

// The picture's size in cells: as large as fits, in its own proportions.
void pictureCells(const IndexedImage& image, const TerminalGeometry& geometry, int& columns,
                  int& rows) {
  // These go in as the space available and come back as the size to use.
  columns = geometry.columns;
  rows = geometry.rows;
  const float fontRatio = static_cast<float>(geometry.cellWidth) / geometry.cellHeight;
  // The font ratio corrects for cells that are not square: with cells of 8 by 16 pixels it is 0.5,
  // and a square image in 80 by 24 cells gets 48 columns and 24 rows. TRUE lets a small image
  // grow, FALSE forbids stretching it out of proportion.
  chafa_calc_canvas_geometry(image.width(), image.height(), &columns, &rows, fontRatio, TRUE, FALSE);
  columns = std::clamp(columns, 1, geometry.columns);
  // At least one row must remain, as captionText clamps to the range 0 to rows - 1.
  rows = std::clamp(rows, 1, geometry.rows);
}

std::string chafaText(const IndexedImage& image, const TerminalGeometry& geometry, int columns,
                      int rows, PictureMode mode, PictureColours colours) {
  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK |
                                                                     CHAFA_SYMBOL_TAG_SPACE));
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_cell_geometry(config, geometry.cellWidth, geometry.cellHeight);
  chafa_canvas_config_set_pixel_mode(config, pixelMode(mode));
  chafa_canvas_config_set_canvas_mode(config, canvasMode(colours));
  chafa_canvas_config_set_symbol_map(config, symbols);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  const std::vector<uint8_t> rgba = rgbaPixels(image);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), image.width(),
                               image.height(), image.width() * 4);
  ChafaTermInfo* info = detectTermInfo();
  GString* printed = chafa_canvas_print(canvas, info);
  chafa_term_info_unref(info);
  std::string text(printed->str, printed->len);
  // TRUE frees the character buffer as well, so the text has to be copied out first.
  g_string_free(printed, TRUE);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  chafa_symbol_map_unref(symbols);
  return text;
}

std::string cursorTo(int column, int row) {
  // The sequence wants the row before the column, the reverse of the parameters, both counted from
  // 1.
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// The ANSI colour numbers of the PC colours 0-7 (blue and red, cyan and
// yellow change places); 8-15 are their bright forms.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string colourCodes(uint8_t colour, uint8_t background) {
  // Bit 3 selects the bright forms. Yellow (14) on blue (1) gives 3 + 90 = 93 and 4 + 40 = 44; the
  // leading 0 clears earlier attributes.
  const int fore = kAnsiColour[colour & 7] + ((colour & 8) != 0 ? 90 : 30);
  const int back = kAnsiColour[background & 7] + ((background & 8) != 0 ? 100 : 40);
  return "\x1b[0;" + std::to_string(fore) + ";" + std::to_string(back) + "m";
}

// Where the picture lies in the terminal, in cells (1-based).
struct PictureCells {
  int left, top, columns, rows;
};

// The captions as text at their places in the picture.
std::string captionText(const IndexedImage& image, const PictureCells& cells,
                        const std::vector<PictureCaption>& captions) {
  // Each row holds one caption at most. With 24 rows for an image 350 high, captions at y = 100
  // and y = 102 both fall on row 6, so the second moves down to row 7.
  std::vector<bool> rowTaken(cells.rows, false);
  std::string text;
  for (const PictureCaption& caption : captions) {
    int row = std::clamp(caption.y * cells.rows / image.height(), 0, cells.rows - 1);
    while (row < cells.rows && rowTaken[row]) ++row;
    // With no free row at or below its place, the caption is left out.
    if (row == cells.rows) continue;
    rowTaken[row] = true;
    // The cut to the picture's width also keeps the upper bound of the clamp below from going
    // negative.
    const std::string shown = caption.text.substr(0, cells.columns);
    const int centre = caption.x * cells.columns / image.width();
    // Centres the text but keeps it inside the picture: in 80 columns, 11 characters around column
    // 40 start at 35, and never beyond 69.
    const int start = std::clamp(centre - static_cast<int>(shown.size()) / 2, 0,
                                 cells.columns - static_cast<int>(shown.size()));
    text += cursorTo(cells.left + start, cells.top + row) + colourCodes(caption.colour, caption.background) + shown;
  }
  return text;
}

bool readGeometry(TerminalGeometry& geometry) {
  struct winsize size {};
  // A size of zero counts as a failure, which also protects the divisions below.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
  geometry.columns = size.ws_col;
  geometry.rows = size.ws_row;
  // Terminals may leave the pixel sizes at 0; the cell size already in geometry then stays.
  // Otherwise 800 pixels over 100 columns make cells 8 wide.
  if (size.ws_xpixel > 0 && size.ws_ypixel > 0) {
    geometry.cellWidth = std::max(1, size.ws_xpixel / size.ws_col);
    geometry.cellHeight = std::max(1, size.ws_ypixel / size.ws_row);
  }
  return true;
}

void writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    // write may accept only part of the bytes, so the loop goes on with the rest until none are
    // left or a write gets nowhere.
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

class TerminalPictureView : public PictureView {
 public:
  explicit TerminalPictureView(TerminalAbilities abilities) : abilities_(abilities) {}

  void showUntilEnter(const IndexedImage& image, const std::vector<PictureCaption>& captions) override {
    EnterWatch keys;
    writeAll("\x1b[?1049h\x1b[?25l");  // the alternate screen, no cursor
    // readGeometry refuses zero columns or rows, so the first successful reading differs from this
    // and draws the picture.
    TerminalGeometry shown{0, 0, 0, 0};
    EnterWatch::Outcome outcome = EnterWatch::Outcome::kNothing;
    while (outcome == EnterWatch::Outcome::kNothing) {
      TerminalGeometry now;
      if (readGeometry(now) && (now.columns != shown.columns || now.rows != shown.rows)) {
        // The whole screen is cleared first, as a picture of another size would leave parts of the
        // old one standing.
        writeAll("\x1b[0m\x1b[2J" + terminalPictureText(image, now, abilities_.mode, abilities_.colours, captions));
        shown = now;
      }
      // The wait also sets how soon a resize is noticed, about 200 ms at most.
      outcome = keys.wait(kPollMs);
    }
    // Shows the cursor again and leaves the alternate screen, which brings back what the terminal
    // showed before.
    writeAll("\x1b[0m\x1b[2J\x1b[?25h\x1b[?1049l");
  }

 private:
  TerminalAbilities abilities_;
};

}  // namespace

std::string terminalPictureText(const IndexedImage& image, const TerminalGeometry& geometry,
                                PictureMode mode, PictureColours colours,
                                const std::vector<PictureCaption>& captions) {
  int columns = 0, rows = 0;
  pictureCells(image, geometry, columns, rows);
  // Half the spare cells go on each side, counted from 1: a picture 48 wide in 80 columns starts
  // at 1 + 16 = 17.
  const int left = 1 + (geometry.columns - columns) / 2;
  const int top = 1 + (geometry.rows - rows) / 2;
  const std::string drawn = chafaText(image, geometry, columns, rows, mode, colours);
  // Kitty and sixel output is one block placed by its top left cell, and shows the picture's own
  // lettering, so captions are skipped.
  if (mode != PictureMode::kSymbols) return cursorTo(left, top) + drawn;
  // Symbols come as one line of text per row; each row is placed itself.
  std::string placed;
  size_t start = 0;
  for (int row = 0; start <= drawn.size() && row < rows; ++row) {
    size_t end = drawn.find('\n', start);
    if (end == std::string::npos) end = drawn.size();
    placed += cursorTo(left, top + row) + drawn.substr(start, end - start);
    // After a last line without a line end, start is one past the size and ends the loop; after
    // one with a line end, the row limit does.
    start = end + 1;
  }
  // Captions come after the symbols so that they overwrite them, and the final reset keeps their
  // colours from spreading to later output.
  return placed + captionText(image, {left, top, columns, rows}, captions) + "\x1b[0m";
}

OpenedView openTerminalPicture() {
  const char* term = std::getenv("TERM");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return {nullptr, "no picture in the terminal: not a terminal"};
  }
  // The null test has to come first, as the other two read the string.
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) {
    return {nullptr, "no picture in the terminal: the terminal type is unknown"};
  }
  TerminalGeometry geometry;
  if (!readGeometry(geometry) || geometry.columns < kSmallestColumns || geometry.rows < kSmallestRows) {
    return {nullptr, "no picture in the terminal: the terminal is too small"};
  }
  return {std::make_unique<TerminalPictureView>(detectAbilities()), ""};
}

}  // namespace zemlo
