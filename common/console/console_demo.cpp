// A small hand-test of the real terminal backend: draws a framed screen,
// shows the code of every key pressed and takes one line of input. Escape
// twice in a row, or Ctrl+C, ends it; the last screen stays readable.
#include <cstdio>
#include <string>

#include "console.h"
#include "console_routines.h"
#include "ncurses_terminal.h"
#include "sdl_sound.h"
#include "system_clock.h"

namespace {

using namespace zemlo;

void drawForm(zemlo::Console& console) {
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  console.clearArea();
  zemlo::drawDoubleFrame(console, 2, 1, 79, 25, kBlue, kWhite);
  zemlo::readDateText(console);
  zemlo::readTimeText(console);
  zemlo::drawHeaderClock(console);
  console.selectArea(1, 1, 80, 25, kBlue, kYellow);
  console.moveCursor(5, 3);
  console.writeText("Console demo: type keys; Escape twice ends.");
  for (int colour = 0; colour < 16; ++colour) {
    console.selectArea(5 + colour * 4, 5, 8 + colour * 4, 5, Colour(colour), Colour(15 - colour));
    console.clearArea();
    console.writeText(std::to_string(colour));
  }
  console.selectArea(5, 7, 40, 7, kWhite, kBlack);
  console.clearArea();
}

}  // namespace

int main() {
  zemlo::NcursesTerminal terminal;
  auto sound = zemlo::makeSound();
  zemlo::SystemClock clock;
  zemlo::Console console(terminal, *sound, clock);
  try {
    zemlo::calibratePauses(console);
    drawForm(console);
    const std::string line = console.readLine();
    console.selectArea(5, 9, 78, 23, kBlue, kLightCyan);
    console.writeText("Line: \"" + line + "\"\r\n");
    int previous = -1;
    for (;;) {
      const int key = console.readKey();
      if (key == 27 && previous == 27) break;
      previous = key;
      console.writeText(" " + std::to_string(key));
      if (key == 13) zemlo::highTone(console);
    }
  } catch (const zemlo::ProgramBreak&) {
    console.selectArea(1, 1, 80, 25, kBlack, kLightGrey);
    console.clearArea();
    console.writeText("Stopped by Ctrl+C.");
  }
  console.selectArea(1, 24, 80, 24, kBlack, kLightGrey);
  console.writeText("Demo ended.");
  console.finish();
  return 0;
}
