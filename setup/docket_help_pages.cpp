/*
 * Shows two pages of fixed text about printer control codes, each drawn on a setup frame and left
 * with a key press. The texts are tables of column, line, colour and string, which showPage hands
 * to writeTexts. Nothing in the settings is read or changed.
 */
#include "common/console/console_routines.h"
#include "setup/docket_forms.h"
#include "setup/setup_screen.h"

namespace zemlo {

namespace {

// A row is placed by its own column and line, not by its position in the table. The double spaces
// inside the sentences are padding that lets the lines end at nearly the same column, so a changed
// word may need its spaces adjusted. The text starts at column 10 and must end before the frame's
// right side at column 79, which leaves 69 characters.
constexpr ScreenText kDocketHelpTexts[] = {
    {28, 5, kLightGreen, "D O C K E T   S E T U P"},
    {10, 7, kYellow, "The following screen's will determine how the docket will look."},
    {10, 8, kYellow, "The  \"funny\"  characters at the start of most lines are printer"},
    {10, 9, kYellow, "control characters. This control characters will not be printed."},
    {10, 10, kYellow, "They do however,  make your printer to print in different fonts"},
    {10, 11, kYellow, "and styles. Most print codes will start with a  \"ESC\" character."},
    {10, 12, kYellow, "This character can normally not be typed with the  \"ESC\" key. In"},
    {10, 13, kYellow, "this setup program, you can type this character by pressing the"},
    {10, 14, kYellow, "the ESC key.  To rectify a typo, press the ~ key to start again."},
    {10, 15, kYellow, "This will clear that line,  and put the cursor at the beginning."},
    {10, 16, kYellow, "Common fonts are: PICA,  ELITE,  SEMI-COMPRESSED and COMPRESSED."},
    {10, 17, kYellow, "The styles of interest are:  DOUBLE WIDTH, ITALIC, LINE SPACING."},
    {10, 18, kYellow, "Please refer to the printer manual, to determine what the capa-"},
    {10, 19, kYellow, "bilities,   and relevant control codes of the printer are. Look"},
    {10, 20, kYellow, "in the printer manual for the sections:  CHARACTER PITCH SELEC-"},
    {19, 21, kYellow, "TION, DOUBLE WIDE PRINTING and LINE SPACING."},
};

// "\x1b" is the escape character, which the console shows as a left arrow.
constexpr ScreenText kControlCodeHelpTexts[] = {
    {7, 3, kLightGreen, "H O W  T O  T Y P E  P R I N T E R  C O N T R O L  C H R A C T E R S"},
    {8, 14, kLightGreen, "The font used, determines how many characters will fit on a line."},
    {10, 20, kLightGreen, "The above  ESC+w+n  selecting PICA can look like this:"},
    {7, 21, kCyan, "To type any character not on the key board,  press and hold down the"},
    {7, 22, kCyan, "\"ALT\"  key,  and type the number required on the numeric key pad and"},
    {7, 23, kCyan, "release the \"ALT\" key. To type a \"ESC\",  simply press the \"ESC\" key."},
    {8, 5, kLightMagenta, "The printer manual in section  CHARACTER PITCH SELECTION will show"},
    {11, 6, kLightMagenta, "the printer code's in the following  (or very similar) form:"},
    {8, 8, kLightMagenta, "NAME:    ESC+w+n"},
    {8, 9, kLightMagenta, "CODE:    27,119,n"},
    {10, 10, kLightMagenta, "n=0    10CPI"},
    {10, 11, kLightMagenta, "n=1    12CPI"},
    {10, 12, kLightMagenta, "n=2    15CPI"},
    {10, 13, kLightMagenta, "n=3    17CPI"},
    {68, 20, kLightMagenta, "\x1bw0"},
    {29, 8, kYellow, "The ESC character is a left arrow \" \x1b \" then"},
    {29, 9, kYellow, "the letter \"w\" and n.  The \"n\" is to replace"},
    {29, 10, kYellow, "with the number of the font you select.  The"},
    {29, 11, kYellow, "No. 0,  would print PICA,     the No 1 would"},
    {29, 12, kYellow, "print ELITE, No 2 would print SEMICOMPRESSED"},
    {29, 13, kYellow, "and the No 3 would print in COMPRESSED font."},
    {12, 15, kYellow, "10CPI = PICA       and does print 80 characters per line."},
    {12, 16, kYellow, "12CPI = ELITE      and does print 96 characters per line."},
    {12, 17, kYellow, "15CPI = SEMI COMPRESSED,  prints 120 characters per line."},
    {12, 18, kYellow, "17CPI = COMPRESSED,   does print 132 characters per line."},
    {8, 19, kYellow, "On small printers, the No. of characters will be accordingly less."},
};

// N is deduced from the array, so rows can be added or removed without a count to keep in step.
// The parameter has to stay a reference to an array, as a plain pointer would lose the length.
template <size_t N>
void showPage(SetupSession& session, const ScreenText (&texts)[N]) {
  drawSetupFrame(session.console);
  // Written after the frame, so that the texts lie on top of it.
  writeTexts(session.console, texts);
  // The page can be read until this wait ends. As each page draws its own frame, neither depends
  // on the other having been shown.
  pressAnyKey(session.console, PressAnyKeyStyle::GreyBarThenBlackScreen);
}

}  // namespace

void showDocketHelpPage(SetupSession& session) { showPage(session, kDocketHelpTexts); }

void showControlCodeHelpPage(SetupSession& session) { showPage(session, kControlCodeHelpTexts); }

}  // namespace zemlo
