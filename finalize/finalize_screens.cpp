/*
 * Draws finalize's title, question and finish screens on the text console and turns the answers
 * into periodCloseWanted and printWanted of the shared state. Each question narrows the active
 * area to two cells around its answer, and the full 80 by 25 area is selected again before
 * anything else is written. Tones and pauses hold up the caller, so the screens keep a fixed pace
 * between key reads.
 */
#include "finalize_screens.h"

#include "common/console/ascii_text.h"
#include "common/console/console_routines.h"
#include "screen_frame.h"
#include "common/console/text_placement.h"

namespace zemlo {
namespace {

constexpr int kQuestionTone = 250;
constexpr int kRenameRefusalMs = 550;
constexpr int kPrintRefusalMs = 850;
constexpr int kNoPrinterToneMs = 700;
constexpr char kDoubleHorizontal = '\xCD';

struct FinishNote {
  int hertz;
  int ms;
};
constexpr FinishNote kFinishNotes[] = {{750, 650}, {1000, 650}, {1300, 800}};

void tone(Console& console, int hertz, int ms) {
  console.toneOn(hertz);
  console.pause(ms);
  console.toneOff();
}

int upperKey(Console& console) {
  return toUpperAscii(console.readKey());
}

// Paints the answer cell light grey and makes the cell and the column
// after it the active area, the cursor on the cell.
void prepareAnswerCell(Console& console, int column, int line) {
  writeAt(console, column, line, " ", kLightGrey, kBlack);
  console.selectArea(column, line, column + 1, line, kLightGrey, kBlack);
}

// Writes a key at the cursor of the two-cell answer area. The second cell
// is the area's last, where a plain write would scroll the answer away.
void writeAnswerKey(Console& console, int key) {
  // The column counts within the active area, not the screen: after prepareAnswerCell it is 1, and
  // writeChar moves it to 2, which equals the area's width and selects the other branch.
  const int column = console.cursorColumn();
  if (column < console.areaWidth()) {
    console.writeChar(static_cast<uint8_t>(key));
  } else {
    console.putChar(column, 1, static_cast<uint8_t>(key));
  }
}

void askRenameQuestion(FinalizeState& state) {
  Console& console = state.console();
  console.showCursor(true);
  writeAt(console, 10, 10, "Do you want the files DAYBYDAY and SPERSON renamed ? Y/N \xC4> ", kBlack, kWhite);
  prepareAnswerCell(console, 70, 10);
  int key = 0;
  do {
    key = upperKey(console);
    if (key != 'Y' && key != 'N') {
      tone(console, kQuestionTone, kRenameRefusalMs);
      // Going home before the write puts each refused key in the first cell and leaves the cursor
      // on the second, where the accepted key then lands. Typing q, then y shows "QY"; y alone
      // shows "Y" in the first cell.
      console.moveCursor(1, 1);
    }
    writeAnswerKey(console, key);
  } while (key != 'Y' && key != 'N');
  state.periodCloseWanted = key == 'Y';
}

void askPrintQuestion(FinalizeState& state) {
  Console& console = state.console();
  writeAt(console, 19, 15, "Do you want the results printed ?  Y/N \xC4> ", kBlack, kWhite);
  prepareAnswerCell(console, 62, 15);
  int key = 0;
  // Unlike the rename question, a refused key is not written here, so the accepted answer stands
  // in the first cell whatever was typed before it.
  for (key = upperKey(console); key != 'Y' && key != 'N'; key = upperKey(console)) {
    tone(console, kQuestionTone, kPrintRefusalMs);
    console.moveCursor(1, 1);
  }
  writeAnswerKey(console, key);
  state.printWanted = key == 'Y';
  console.selectArea(1, 1, 80, 25, kBlack, kWhite);
  console.pause(300);
  if (!state.printWanted) return;
  writeAt(console, 10, 19, "Switch printer on and align the paper, then press > ENTER < ", kBlack, kWhite);
  // The typed line is dropped; the call only holds the run until ENTER.
  console.readLine();
}

void drawQuestionScreen(FinalizeState& state) {
  Console& console = state.console();
  drawScreenFrame(console, kBlack, kLightGreen);
  writeClockLine(console, state.date, kWavySeparator, kBlack, kLightGreen);
  writeAt(console, 26, 6, "Today's Date is  " + shortDateText(state.date), kBlack, kYellow);
  writeAt(console, 26, 7, std::string(26, kDoubleHorizontal), kBlack, kYellow);
  writeAt(console, 11, 12, "Use this function at the end of: a week, month, year etc.", kBlack, kLightMagenta);
}

void drawFinishBox(Console& console) {
  console.selectArea(21, 11, 59, 13, kRed, kWhite);
  console.clearArea();
  console.selectArea(1, 1, 80, 25, kRed, kWhite);
  drawDoubleFrame(console, 22, 11, 58, 13, kRed, kWhite);
  // The text is 35 characters long, exactly the inside of the frame between columns 22 and 58.
  writeAt(console, 23, 12, "   *  *  *  F I N I S H  *  *  *   ", kRed, kWhite);
  writeAt(console, 60, 11, "\xDC", kBlue, kBlack);
  writeAt(console, 60, 12, "\xDB", kBlue, kBlack);
  writeAt(console, 60, 13, "\xDB", kBlue, kBlack);
  writeAt(console, 22, 14, std::string(39, '\xDF'), kBlue, kBlack);
}

}  // namespace

void pressAnyKeyToContinue(Console& console) { pressAnyKey(console, PressAnyKeyStyle::GreyBarScreenKept); }

void showTitleScreen(Console& console) {
  clearScreen(console, kBlack, kBlack);
  console.showCursor(false);
  drawScreenFrame(console, kBlack, kGreen);
  writeAt(console, 15, 10, "Z E M L O 3.6    F I N A L I Z E    P R O G R A M", kBlack, kYellow);
  console.pause(500);
  writeAt(console, 29, 14, "   Version:   Feb-95", kBlack, kCyan);
  // Needs no erasing: it covers columns 33 to 46, which the prompt on the same line overwrites
  // with columns 26 to 52.
  writeAt(console, 33, 25, " Please wait. ", kBlack, kCyan);
  writeAt(console, 39, 18, "by", kBlack, kLightRed);
  writeAt(console, 32, 20, "Q U I N T A R O", kBlack, kLightRed);
  pressAnyKeyToContinue(console);
}

void askQuestions(FinalizeState& state) {
  Console& console = state.console();
  drawQuestionScreen(state);
  askRenameQuestion(state);
  console.selectArea(1, 1, 80, 25, kBlack, kWhite);
  if (state.printerIsReady) askPrintQuestion(state);
  console.showCursor(false);
  // Without a printer printWanted keeps its initial false, so nothing later needs to ask again.
  if (state.printerIsReady) return;
  tone(console, kQuestionTone, kNoPrinterToneMs);
  writeAt(console, 31, 15, "No printer found !", kBlack, kWhite);
  console.pause(1000);
}

void showFinishBoxWithTune(FinalizeState& state) {
  Console& console = state.console();
  clearScreen(console, kBlue);
  drawScreenFrame(console, kBlue, kWhite);
  writeClockLine(console, state.date, kColonSeparator, kBlue, kWhite);
  drawFinishBox(console);
  writeAt(console, 29, 22, "   Version:   Feb-95", kBlue, kWhite);
  // The tune plays at least once, even with a key already waiting. A key is looked for only after
  // a whole round of 650 + 650 + 800 ms of notes and 3000 ms of silence.
  do {
    for (const FinishNote& note : kFinishNotes) {
      // Each note replaces the one before without a toneOff between them, so the three sound
      // joined.
      console.toneOn(note.hertz);
      console.pause(note.ms);
    }
    console.toneOff();
    writeAt(console, 32, 25, "  Press any key  ", kLightGrey, kBlack);
    console.selectArea(1, 1, 80, 25, kBlue, kWhite);
    console.pause(3000);
  } while (!console.keyWaiting());
  console.pause(1300);
  console.showCursor(true);
  clearScreen(console, kBlue);
}

}  // namespace zemlo
