#include "ncurses_terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "screen_text.h"

namespace zemlo {
namespace {

constexpr int kEscapeWaitMs = 25;
constexpr int kPollMs = 250;
constexpr int kLongestWaitMs = 60'000;
// Waiting reads in a row that return at once before the input counts as ended.
constexpr int kEndedReadLimit = 20;

// Box characters need a UTF-8 locale; fall back to C.UTF-8 when the
// environment names none.
void useUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool available(const char* sequence) {
  return sequence != nullptr && sequence != reinterpret_cast<char*>(-1);
}

// A terminfo sequence without its padding delays ("$<5>"), which terminal
// emulators and consoles do not need; empty when missing.
std::string expanded(const char* sequence) {
  if (!available(sequence)) return "";
  std::string out = sequence;
  for (size_t start = out.find("$<"); start != std::string::npos; start = out.find("$<", start)) {
    const size_t end = out.find('>', start);
    if (end == std::string::npos) break;
    out.erase(start, end - start + 1);
  }
  return out;
}

std::string capability(const char* name) { return expanded(tigetstr(name)); }

std::string withParameters(const char* name, int first, int second = 0) {
  const char* sequence = tigetstr(name);
  return available(sequence) ? expanded(tiparm(sequence, first, second)) : "";
}

// The sequences of the terminal ncurses was set up for.
TerminalCodes terminalCodes() {
  TerminalCodes codes;
  codes.moveTo = [](int line, int column) { return withParameters("cup", line, column); };
  codes.foreground = [](int colour) { return withParameters("setaf", colour); };
  codes.background = [](int colour) { return withParameters("setab", colour); };
  codes.normal = capability("sgr0") + capability("op");
  codes.bold = capability("bold");
  codes.reverse = capability("rev");
  codes.showCursor = capability("cnorm");
  codes.hideCursor = capability("civis");
  codes.colours = has_colors() && available(tigetstr("setaf")) && available(tigetstr("setab"));
  codes.sixteenColours = tigetnum("colors") >= 16;
  codes.lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  return codes;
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
  // The first refresh clears the screen; done now, it cannot wipe a frame
  // later. From here on ncurses itself draws only the enlarge request.
  refresh();
  writer_.emplace(terminalCodes());
}

NcursesTerminal::~NcursesTerminal() {
  leave();
  if (screen_ != nullptr) delscreen(screen_);
}

void NcursesTerminal::leave() {
  if (!active_) return;
  send(writer_->normalAttributes());
  endwin();
  active_ = false;
}

void NcursesTerminal::present(const ScreenModel& screen) {
  wanted_ = screen;
  if (!active_) return;
  ensureSize();
  send(writer_->frame(screen));
}

// Our bytes go straight to the terminal; ncurses has flushed its own by the
// time any of its calls returns, so the two never interleave.
void NcursesTerminal::send(const std::string& bytes) {
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; reading keys notices
    rest.remove_prefix(static_cast<size_t>(n));
  }
}

// After a resize, a child program or the enlarge request: ncurses clears
// the terminal and the whole screen model is drawn again at once.
void NcursesTerminal::redrawAll() {
  clear();
  refresh();
  writer_->invalidate();
  send(writer_->frame(wanted_));
}

// While the terminal is smaller than the screen, shows one line asking to
// enlarge it and waits. Keys typed meanwhile are dropped (nothing can be
// seen), except Ctrl+C, which is kept as a break. Returns true when it
// asked, so the caller draws everything again.
bool NcursesTerminal::ensureSize() {
  bool asked = false;
  bool shown = false;
  while (LINES < kScreenLines || COLS < kScreenColumns) {
    if (!shown) {
      const std::string request = "Enlarge the terminal to 80 x 25 (now " +
                                  std::to_string(COLS) + " x " + std::to_string(LINES) + ").";
      send(writer_->normalAttributes());
      clear();
      mvaddnstr(0, 0, request.c_str(), COLS);
      refresh();
      asked = shown = true;
    }
    timeout(kPollMs);
    const int c = getch();
    if (c == KEY_RESIZE) shown = false;
    if (c == kCtrlC) decoder_.feed(kCtrlC);
  }
  if (asked) redrawAll();
  return asked;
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
    // The terminal may have lost what it showed, also when it stayed large
    // enough; the whole screen is drawn again.
    if (!ensureSize()) redrawAll();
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
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  while (!decoder_.hasKey()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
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
  if (!ensureSize()) redrawAll();
}

void NcursesTerminal::finish(const ScreenModel& screen) {
  if (finished_) return;
  finished_ = true;
  leave();
  std::fputs(lastScreenText(screen).c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace zemlo
