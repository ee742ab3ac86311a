/*
 * Switches a terminal to key-by-key input, polls it for Enter and restores the saved settings at
 * the end.
 */
#include "enter_watch.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace zemlo {

EnterWatch::EnterWatch() {
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_) != 0) return;
  struct termios keys = saved_;
  keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // A read returns as soon as one byte is there, with no timer.
  keys.c_cc[VMIN] = 1;
  keys.c_cc[VTIME] = 0;
  restore_ = tcsetattr(STDIN_FILENO, TCSANOW, &keys) == 0;
}

EnterWatch::~EnterWatch() {
  if (restore_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
}

EnterWatch::Outcome EnterWatch::wait(int timeoutMs) {
  if (ended_) return Outcome::kInputEnded;
  struct pollfd input {STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&input, 1, timeoutMs);
  // A timeout and a failed poll both count as nothing typed.
  if (ready <= 0) return Outcome::kNothing;
  char bytes[64];
  const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return Outcome::kNothing;
  if (count <= 0) {
    ended_ = true;
    return Outcome::kInputEnded;
  }
  // Enter counts anywhere in the bytes read, as in "x\r"; the rest of them are dropped.
  for (ssize_t i = 0; i < count; ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') return Outcome::kEnter;
  }
  return Outcome::kNothing;
}

}  // namespace zemlo
