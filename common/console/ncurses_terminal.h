// NcursesTerminal: the real terminal, through ncursesw.
//
// It copies only the cells that changed since the last present, turning
// CP437 into Unicode, with 16 foreground colours (bold for 8-15 where the
// terminal has only 8) and 8 backgrounds. ncurses sets the terminal up,
// reads the keys and shows the enlarge request; the frames themselves are
// written by TerminalWriter with the terminal's own sequences, because an
// ncurses refresh resets the colours at its end, and a typed character
// would cost some thirty bytes instead of one. Input is read raw, so Ctrl+C,
// Ctrl+S, Ctrl+V and the rest arrive as bytes, and is turned into key codes
// by KeyDecoder; a lone Escape is known after a short quiet time. A
// terminal smaller than 80x25 shows a one-line request to enlarge it and
// waits; once it is large enough again the whole screen is drawn afresh
// from the cell model. finish() leaves full-screen mode and prints the non-blank lines of
// the last screen, so the last message stays readable.
//
// One instance per process; it takes over stdin and stdout.
#pragma once

#include <optional>
#include <string>

#include "key_decoder.h"
#include "screen_model.h"
#include "terminal.h"
#include "terminal_writer.h"

struct screen;  // ncurses' SCREEN

namespace zemlo {

class NcursesTerminal : public Terminal {
 public:
  // Enters full-screen mode; throws std::runtime_error when stdout is no
  // usable terminal.
  NcursesTerminal();
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  void present(const ScreenModel& screen) override;
  int nextKey() override;
  bool keyWaiting() override;
  bool waitForKey(int timeoutMs) override;
  void bell() override;
  void suspend() override;
  void resume() override;
  void finish(const ScreenModel& screen) override;

 private:
  void send(const std::string& bytes);
  void redrawAll();
  bool ensureSize();
  bool readInput(int timeoutMs);
  int endedReads_ = 0;  // waiting reads in a row that returned at once
  void leave();

  ::screen* screen_ = nullptr;
  bool active_ = false;
  bool finished_ = false;
  std::optional<TerminalWriter> writer_;  // made once ncurses knows the terminal
  ScreenModel wanted_;                    // the screen last handed to present
  KeyDecoder decoder_;
};

}  // namespace zemlo
