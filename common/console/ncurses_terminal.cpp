#include "ncurses_terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <langinfo.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "cp437.h"
#include "screen_text.h"

namespace zemlo {
namespace {

constexpr int kEscapeWaitMs = 25;
constexpr int kPollMs = 250;
constexpr int kLongestWaitMs = 60'000;
// Waiting reads in a row that return at once before the input counts as ended.
constexpr int kEndedReadLimit = 20;
constexpr uint8_t kCtrlC = 3;

// Curses colour numbers for the PC colours 0-7.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Box characters need a UTF-8 locale; fall back to C.UTF-8 when the
// environment names none.
void useUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

NcursesTerminal::NcursesTerminal() {
  useUtf8Locale();
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) throw std::runtime_error("cannot open the terminal");
  active_ = true;
  raw();  // Ctrl+C, Ctrl+S, Ctrl+Z and Ctrl+V arrive as bytes
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // escape sequences are decoded by KeyDecoder
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  set_escdelay(kEscapeWaitMs);
  setUpColours();
}

NcursesTerminal::~NcursesTerminal() {
  leave();
  if (screen_ != nullptr) delscreen(screen_);
}

void NcursesTerminal::leave() {
  if (!active_) return;
  endwin();
  active_ = false;
}

void NcursesTerminal::setUpColours() {
  if (!has_colors() || start_color() == ERR) return;
  colours_ = true;
  sixteenColours_ = COLORS >= 16 && COLOR_PAIRS > 8 * 16;
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < (sixteenColours_ ? 16 : 8); ++foreground) {
      short colour = kCursesColour[foreground & 7];
      if (foreground >= 8) colour = static_cast<short>(colour + 8);
      init_pair(static_cast<short>(colourPair(background, foreground)), colour,
                kCursesColour[background]);
    }
  }
}

int NcursesTerminal::colourPair(int background, int foreground) const {
  if (sixteenColours_) return 1 + background * 16 + foreground;
  return 1 + background * 8 + (foreground & 7);
}

void NcursesTerminal::drawCell(int column, int line, Cell cell) {
  wchar_t text[2] = {static_cast<wchar_t>(cell.ch == 0 ? U' ' : cp437ToUnicode(cell.ch)), 0};
  attr_t attributes = A_NORMAL;
  short pair = 0;
  if (colours_) {
    pair = static_cast<short>(colourPair(cell.background(), cell.foreground()));
    if (!sixteenColours_ && cell.foreground() >= 8) attributes |= A_BOLD;
  } else if (cell.background() != 0) {
    attributes |= A_REVERSE;
  }
  cchar_t shown{};
  setcchar(&shown, text, attributes, pair, nullptr);
  mvadd_wch(line - 1, column - 1, &shown);  // the bottom-right cell reports ERR but is drawn
}

void NcursesTerminal::present(const ScreenModel& screen) {
  wanted_ = screen;
  if (!active_) return;
  ensureSize();
  for (int line = 1; line <= kScreenLines; ++line) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell cell = screen.at(column, line);
      if (shownValid_ && cell == shown_.at(column, line)) continue;
      drawCell(column, line, cell);
      shown_.set(column, line, cell);
    }
  }
  shownValid_ = true;
  curs_set(screen.cursorVisible ? 1 : 0);
  move(std::clamp(screen.cursorLine, 1, kScreenLines) - 1,
       std::clamp(screen.cursorColumn, 1, kScreenColumns) - 1);
  refresh();
}

// While the terminal is smaller than the screen, shows one line asking to
// enlarge it and waits. Keys typed meanwhile are dropped (nothing can be
// seen), except Ctrl+C, which is kept as a break.
void NcursesTerminal::ensureSize() {
  bool asked = false;
  while (LINES < kScreenLines || COLS < kScreenColumns) {
    if (!asked) {
      const std::string request = "Enlarge the terminal to 80 x 25 (now " +
                                  std::to_string(COLS) + " x " + std::to_string(LINES) + ").";
      erase();
      mvaddnstr(0, 0, request.c_str(), COLS);
      refresh();
      asked = true;
    }
    timeout(kPollMs);
    const int c = getch();
    if (c == KEY_RESIZE) asked = false;
    if (c == kCtrlC) decoder_.feed(kCtrlC);
  }
  if (asked) {
    clear();
    shownValid_ = false;
  }
}

// Reads at most one byte into the decoder; returns true when one came.
// A read that waited gives up at once, again and again, only when the input
// has ended (closed or gone away); then no key can ever come, and the
// program is stopped instead of spinning.
bool NcursesTerminal::readInput(int timeoutMs) {
  timeout(timeoutMs);
  const auto started = std::chrono::steady_clock::now();
  const int c = getch();
  if (c == ERR) {
    if (decoder_.incomplete()) decoder_.flush();  // a lone Escape
    if (timeoutMs >= kPollMs && std::chrono::steady_clock::now() - started <
                                    std::chrono::milliseconds(timeoutMs / 2)) {
      if (++endedReads_ >= kEndedReadLimit) throw std::runtime_error("The keyboard input has ended.");
    } else {
      endedReads_ = 0;
    }
    return false;
  }
  endedReads_ = 0;
  if (c == KEY_RESIZE) {
    shownValid_ = false;
    present(wanted_);
    return true;
  }
  if (c >= 0 && c <= 255) decoder_.feed(static_cast<uint8_t>(c));
  return true;
}

int NcursesTerminal::nextKey() {
  if (finished_) throw std::logic_error("key read after the terminal was finished");
  if (!active_) resume();
  while (!decoder_.hasKey()) readInput(decoder_.incomplete() ? kEscapeWaitMs : kPollMs);
  return decoder_.takeKey();
}

// Takes every byte already there, so a whole escape sequence is one key.
bool NcursesTerminal::keyWaiting() {
  if (!active_) return decoder_.hasKey();
  while (!decoder_.hasKey() && readInput(decoder_.incomplete() ? kEscapeWaitMs : 0)) {
  }
  return decoder_.hasKey();
}

// Sleeps in the read until a byte comes or the time is up; the rest of an
// escape sequence is waited for as nextKey does.
bool NcursesTerminal::waitForKey(int timeoutMs) {
  if (!active_) return decoder_.hasKey();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  while (!decoder_.hasKey()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now()).count();
    if (decoder_.incomplete()) {
      readInput(kEscapeWaitMs);
    } else if (left <= 0) {
      break;
    } else {
      readInput(static_cast<int>(std::min<long long>(left, kLongestWaitMs)));
    }
  }
  return decoder_.hasKey();
}

void NcursesTerminal::bell() {
  if (active_) beep();
}

void NcursesTerminal::suspend() {
  if (!active_) return;
  def_prog_mode();
  leave();
}

void NcursesTerminal::resume() {
  if (active_ || finished_) return;
  reset_prog_mode();
  active_ = true;
  clear();
  shownValid_ = false;
  present(wanted_);
}

void NcursesTerminal::finish(const ScreenModel& screen) {
  if (finished_) return;
  finished_ = true;
  leave();
  std::fputs(lastScreenText(screen).c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace zemlo
