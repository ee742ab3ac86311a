/*
 * Holds the drawing, asking and list-line steps that the side screens build on. The entry loops
 * learn from the flags in state.entry how a field ended, and askPrice adds its sign check on top
 * of askMoney. The list functions advance state.sale.listRow, which the totals lines also start
 * from. Most of these functions leave a different active area selected, so a caller selects its
 * own before writing on.
 */
#include "side_screen_parts.h"

#include "common/console/console_routines.h"
#include "common/console/text_placement.h"
#include "entry_fields.h"
#include "sale_screen.h"

namespace zemlo {
namespace {

constexpr int kListLines = 11;

}  // namespace

void drawTitleBox(Console& console, const TitleBox& box) {
  console.selectArea(1, 1, 80, 25, box.background, box.foreground);
  drawDoubleFrame(console, box.left, box.top, box.right, box.bottom, box.background, box.foreground);
  writeAt(console, box.left + 1, box.top + 1, box.title);
  // Selects the whole screen again only to change colours; the shadow lies outside the frame's
  // background.
  console.selectArea(1, 1, 80, 25, kBlue, kBlack);
  writeAt(console, box.shadowColumn, box.shadowTop, "\xDC");
  writeAt(console, box.shadowColumn, box.shadowTop + 1, "\xDB");
  writeAt(console, box.shadowColumn, box.shadowTop + 2, "\xDB");
  // Both end columns count, hence the + 1: from 20 to 60 makes 41 characters.
  writeAt(console, box.ruleLeft, box.shadowTop + 3, std::string(box.shadowColumn - box.ruleLeft + 1, '\xDF'));
}

void clearUpperWindow(Console& console) {
  console.selectArea(3, 2, 78, 12, kBlue, kWhite);
  console.clearArea();
}

void showHelp(RegisterState& state, int spaces, std::string_view text) {
  showStatus(state, std::string(spaces, ' ') + std::string(text));
}

void fillWindow(Console& console, int left, int line, int right, Colour background, Colour foreground) {
  console.selectArea(left, line, right, line, background, foreground);
  console.clearArea();
}

std::optional<Amount> askMoney(RegisterState& state, const std::function<void()>& drawBar) {
  for (;;) {
    drawBar();
    const Amount amount = readMoneyField(state);
    // Looked at before the error code, so a cancelled entry leaves the loop whatever the code
    // holds.
    if (state.entry.entryCancelled) return std::nullopt;
    if (state.entry.entryError == 0) return amount;
  }
}

std::optional<Amount> askPrice(RegisterState& state, const std::function<void()>& drawBar) {
  std::optional<Amount> amount = askMoney(state, drawBar);
  // A cancel during a repeat also ends the loop and returns nothing; 0 is not negative and is
  // accepted.
  while (amount && amount->isNegative()) {
    lowTone(state.console());
    amount = askMoney(state, drawBar);
  }
  return amount;
}

bool breaksDataLine(std::string_view text) { return text.find_first_of("\n\r\x1a") != std::string_view::npos; }

int advanceListLine(RegisterState& state, int scrollAfter, int lineEnds, int keepAt) {
  selectSaleList(state);
  int16_t& row = state.sale.listRow;
  row = static_cast<int16_t>(row + 1);
  // On the list's last line each line end scrolls by one; from the line above it, the first only
  // moves the cursor down.
  if (row > scrollAfter) {
    state.console().moveCursor(1, row);
    for (int i = 0; i < lineEnds; ++i) state.console().writeText("\r\n");
    row = static_cast<int16_t>(keepAt);
  }
  return row;
}

int nextListLine(RegisterState& state) {
  selectSaleList(state);
  int16_t& row = state.sale.listRow;
  row = static_cast<int16_t>(row + 1);
  // From 11 the counter goes to 12, the list scrolls once, and the counter is set back to 11.
  if (row > kListLines) {
    state.console().moveCursor(1, kListLines);
    state.console().writeText("\r\n");
    row = kListLines;
  }
  return row;
}

}  // namespace zemlo
