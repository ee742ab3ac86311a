// Drawing helpers shared by every setup screen.
//
// Setup's screens are black with a light red double frame; texts are
// placed by screen column and line (from 1) in one of the sixteen colours,
// and input fields are one-line areas on a light grey background. These
// helpers only draw; they read no keys except readAnswer.
#pragma once

#include <span>
#include <string_view>

#include "common/console/colours.h"
#include "common/console/console.h"
#include "common/console/text_placement.h"

namespace zemlo {

// One fixed text of a screen: where it starts and its colour.
struct ScreenText {
  int column;
  int line;
  Colour colour;
  std::string_view text;
};

// Clears the whole screen to black, leaving white as the text colour.
void clearSetupScreen(Console& console);
// Clears the screen and draws the light red double frame from column 2 to
// 79 and line 1 to 25.
void drawSetupFrame(Console& console);
// Writes a screen's fixed texts on black, the whole screen active.
void writeTexts(Console& console, std::span<const ScreenText> texts);
// Makes columns left..right of a line the active area, light grey behind
// the given text colour, with the cursor in its first column.
void selectField(Console& console, int left, int right, int line, Colour colour);
// Clears the field and writes text from its first column.
void showField(Console& console, int left, int right, int line, Colour colour, std::string_view text);
// As showField, for a settings value: a value exactly as wide as the field
// is shown whole instead of scrolling the one-line field blank with its
// last character.
void showValueField(Console& console, int left, int right, int line, Colour colour, std::string_view text);
// Blanks columns left..right of a line to black.
void clearToBlack(Console& console, int left, int right, int line);
// Writes the error text in red on black in columns 61-75 of the line.
void showErrorText(Console& console, int line, std::string_view errorText);
void clearErrorText(Console& console, int line);
// Clears a message line (light red on black) and writes text at a column.
void showMessage(Console& console, int left, int right, int line, int column,
                 std::string_view text);

}  // namespace zemlo
