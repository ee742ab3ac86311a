#include "sale_screen.h"

#include <string>

#include "common/console/console_routines.h"
#include "common/console/text_placement.h"

namespace zemlo {

namespace {

// The header clock is drawn on line 1 from this column on.
constexpr int kHeaderClockColumn = 59;

constexpr ScreenLabel kLabels[] = {
    {9, 3, "Sales Person Code >"},   {9, 5, "Item Code or  \"F\"  >"},
    {9, 9, "Is this correct Y/N >"}, {9, 11, "How many items ?   >"},
    {45, 3, "The Total is >"},       {45, 5, "Cash-cheQue-crediT ? >"},
    {45, 7, "Sum received > "},      {45, 9, "Paid  >"},
    {45, 11, "Change is >"},
};

// A blank field: the area it is drawn in and the blanks written there.
struct BlankField {
  int left, line, right, blanks;
};

constexpr BlankField kFields[] = {
    {35, 3, 36, 1},   // salesperson
    {30, 5, 36, 6},   // code
    {9, 7, 38, 27},   // description and messages
    {35, 9, 36, 1},   // confirmation
    {33, 11, 36, 3},  // quantity
    {62, 3, 72, 10},  // total
    {71, 5, 72, 1},   // tender
    {62, 7, 72, 10},  // sum received
    {62, 9, 72, 10},  // paid
    {62, 11, 72, 10}, // change
};

void writeLabelsAndFields(Console& console) {
  writeLabels(console, kLabels, kBlue, kWhite);
  for (const BlankField& field : kFields)
    writeInWindow(console, field.left, field.line, field.right, kFieldBackground, kBlack,
                  std::string(field.blanks, ' '));
}

void clearStatusLine(Console& console) {
  console.selectArea(3, 13, 78, 13, kBlack, kBlack);
  console.clearArea();
}

}  // namespace

void drawSaleScreen(RegisterState& state) {
  Console& console = state.console();
  console.selectArea(3, 2, 78, 12, kBlue, kWhite);
  console.clearArea();
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  if (!state.newArticleMode) console.clearArea();
  drawDoubleFrame(console, 2, 1, 79, 25, kBlue, kWhite);
  clearStatusLine(console);
  readTimeText(console);
  drawHeaderClock(console);
  if (!state.newArticleMode) {
    console.selectArea(3, 14, 78, 24, kGreen, kBlack);
    console.clearArea();
  }
  writeLabelsAndFields(console);
}

void redrawSaleForm(RegisterState& state) {
  Console& console = state.console();
  console.selectArea(3, 2, 78, 13, kBlue, kWhite);
  console.clearArea();
  // A side screen's title box may stand on the frame's top line (PETTY's
  // does): that line is drawn again up to the header clock, which stays.
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  console.moveCursor(3, 1);
  console.writeText(std::string(kHeaderClockColumn - 3, '\xCD'));
  clearStatusLine(console);
  writeLabelsAndFields(console);
}

void writeMessage(RegisterState& state, std::string_view text) {
  Console& console = state.console();
  console.selectArea(9, 7, 38, 7, kFieldBackground, kRed);
  console.writeText(text);
}

void showMessage(RegisterState& state, std::string_view text) {
  writeMessage(state, text);
  lowTone(state.console());
  state.console().pause(state.console().pauses.longPause);
}

void showStatus(RegisterState& state, std::string_view text) {
  Console& console = state.console();
  console.selectArea(3, 13, 78, 13, kBlack, kYellow);
  console.clearArea();
  console.writeText(text);
}

void clearStatus(RegisterState& state) { clearStatusLine(state.console()); }

void selectSaleList(RegisterState& state) {
  state.console().selectArea(3, 14, 78, 24, kGreen, kBlack);
}

}  // namespace zemlo
