// Console: the console toolkit every text program of the suite draws with.
//
// It owns the 80x25 screen model and the program-wide console state (active
// area, current colours, cursor, break checking, the calibrated pause
// lengths and the date and time texts) and implements the screen rules:
// writing with wrapping, scrolling and control characters inside the active
// area, clearing, line entry, tones and pauses. Input and output go through
// the Terminal, Sound and Clock interfaces, so tests run it on a script.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "colours.h"
#include "screen_model.h"
#include "terminal.h"

namespace zemlo {

// Thrown by readKey and keyWaiting when break checking is on and Ctrl+C or
// Ctrl+Break is pressed (the terminal reports kBreakKey); each main restores
// the terminal and exits with code 255. With break checking off the break is
// dropped. A code 3 typed as a character (Ctrl+V 3) is an ordinary key.
struct ProgramBreak {};

struct PauseLengths {
  int shortPause = 0;
  int mediumPause = 0;
  int longPause = 0;
};

// The date and time texts filled by readDateText and readTimeText.
struct DateTexts {
  int day = 1;
  std::string monthName = "Jan";    // 3 characters
  std::string monthText = " Jan ";  // 5 characters
  std::string yearText = "00";      // 2 characters
  int month = 1;
  int year = 2000;                  // the full year, for file names
  int hour = 0;
  int minute = 0;
  // The minute with two digits, as the clocks show it.
  std::string minuteText() const;
};

class Console {
 public:
  Console(Terminal& terminal, Sound& sound, Clock& clock);

  void selectArea(int left, int top, int right, int bottom, Colour background, Colour foreground);
  void setForeground(Colour colour);
  void setBackground(Colour colour);
  void clearArea();
  void clearToLineEnd();
  void moveCursor(int column, int line);  // within the area; outside is ignored
  int cursorColumn() const;               // within the area
  int cursorLine() const;                 // within the area
  void showCursor(bool visible);
  void writeText(std::string_view text);
  void writeChar(uint8_t ch);
  // Puts one character at a position within the area in the current
  // colours without moving the cursor and without scrolling; outside the
  // area it is ignored. Used where a corner cell must not scroll the area.
  void putChar(int column, int line, uint8_t ch);

  int readKey();
  bool keyWaiting();
  // As keyWaiting, but waits up to the given real milliseconds (not scaled
  // by the pause percentage) for a key to come; a screen that waits for a
  // key and for the clock both sleeps here instead of polling.
  bool waitForKey(int ms);
  std::string readLine();

  void toneOn(int hertz);
  void toneOff();
  void pause(int ms);  // scaled by the pause percentage; 0 returns at once
  // The length pause(ms) waits.
  int scaledPause(int ms) const;

  void setBreakChecking(bool on);
  bool breakChecking() const;

  DateTime now();
  uint64_t monotonicMs();

  // Hands the terminal to a child program and back; the caller redraws.
  void suspend();
  void resume();
  // Leaves the terminal for good, the last screen staying readable.
  void finish();
  // Hands the screen to the terminal now. Reading a key, waiting and
  // pausing do so themselves; a long pass that shows its progress without
  // waiting calls this to let the user see it.
  void present();

  // Scales every pause and tone length: 100 is real time, 0 returns at once.
  void setPausePercent(int percent);
  int pausePercent() const { return pausePercent_; }
  Colour foreground() const { return foreground_; }
  Colour background() const { return background_; }
  int areaWidth() const { return right_ - left_ + 1; }
  int areaHeight() const { return bottom_ - top_ + 1; }

  const ScreenModel& screen() const { return screen_; }

  PauseLengths pauses;
  DateTexts dateTexts;
  int loopsPerMillisecond = 0;

 private:
  void scrollUp();
  void lineFeed();
  void syncCursor();
  Cell blank() const;
  int takeKey();
  void takeWaitingKeys();
  void rubOut();
  void echoEntered(std::string& line, uint8_t ch);

  Terminal& terminal_;
  Sound& sound_;
  Clock& clock_;
  ScreenModel screen_;
  int left_ = 1, top_ = 1, right_ = kScreenColumns, bottom_ = kScreenLines;
  Colour foreground_ = kLightGrey, background_ = kBlack;
  int column_ = 1, line_ = 1;  // within the area
  bool breakChecking_ = true;
  int pausePercent_ = 100;
  std::string previousLine_;  // for Ctrl-D and Ctrl-F in readLine
  std::deque<int> pending_;   // keys taken from the terminal by keyWaiting
};

}  // namespace zemlo
