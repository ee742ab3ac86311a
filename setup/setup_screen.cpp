/*
 * Draws the frames, texts, fields and messages of the setup screens on a Console. The helpers
 * select an area with its colours, and most then clear it and write into it. The selected area
 * stays in force after a helper such as selectField returns, and the caller's next output goes
 * there.
 */
#include "setup/setup_screen.h"

#include "common/console/console_routines.h"

namespace zemlo {

void clearSetupScreen(Console& console) {
  console.selectArea(1, 1, kScreenColumns, kScreenLines, kBlack, kWhite);
  console.clearArea();
}

void drawSetupFrame(Console& console) {
  clearSetupScreen(console);
  drawDoubleFrame(console, 2, 1, 79, 25, kBlack, kLightRed);
}

void writeTexts(Console& console, std::span<const ScreenText> texts) {
  for (const ScreenText& text : texts)
    writeAt(console, text.column, text.line, text.text, kBlack, text.colour);
}

// Selects without clearing, so text already in the field stays until the caller clears it.
void selectField(Console& console, int left, int right, int line, Colour colour) {
  console.selectArea(left, line, right, line, kLightGrey, colour);
}

void showField(Console& console, int left, int right, int line, Colour colour, std::string_view text) {
  selectField(console, left, right, line, colour);
  console.clearArea();
  console.writeText(text);
}

void showValueField(Console& console, int left, int right, int line, Colour colour, std::string_view text) {
  const size_t width = static_cast<size_t>(right - left + 1);
  if (text.size() != width) {
    showField(console, left, right, line, colour, text);
    return;
  }
  selectField(console, left, right, line, colour);
  console.clearArea();
  // Writing the last column the normal way would scroll a one-line area blank, so that character
  // is placed by putChar. For "100" in columns 55 to 57, "10" is written and "0" put at column 3.
  console.writeText(text.substr(0, width - 1));
  console.putChar(static_cast<int>(width), 1, static_cast<uint8_t>(text.back()));
}

void clearToBlack(Console& console, int left, int right, int line) {
  console.selectArea(left, line, right, line, kBlack, kWhite);
  console.clearArea();
}

void showErrorText(Console& console, int line, std::string_view errorText) {
  // Must cover the same columns as clearErrorText, or part of an old message would remain.
  console.selectArea(61, line, 75, line, kBlack, kRed);
  console.clearArea();
  console.writeText(errorText);
}

void clearErrorText(Console& console, int line) { clearToBlack(console, 61, 75, line); }

void showMessage(Console& console, int left, int right, int line, int column,
                 std::string_view text) {
  console.selectArea(left, line, right, line, kBlack, kLightRed);
  console.clearArea();
  // The column is given in screen terms while the cursor counts from the area's left edge: column
  // 12 in an area starting at 10 becomes 3.
  console.moveCursor(column - left + 1, 1);
  console.writeText(text);
}

}  // namespace zemlo
