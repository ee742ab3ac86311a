// The platform's side of the console: what a real terminal or a test script
// provides. The console toolkit (console.h) builds every screen rule on top
// of these few operations and never talks to a terminal library itself.
#pragma once

#include <cstdint>
#include <string>

#include "screen_model.h"

namespace zemlo {

// Key code a terminal reports for Ctrl+C or Ctrl+Break, outside 0-255.
inline constexpr int kBreakKey = 256;

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the screen model and its cursor; backends copy only changed cells.
  virtual void present(const ScreenModel& screen) = 0;
  // Waits for the next key code: 0-255, an extended key as 0 and then its
  // scan code on the following call, or kBreakKey.
  virtual int nextKey() = 0;
  // True when a key is waiting; does not take it.
  virtual bool keyWaiting() = 0;
  // Waits up to timeoutMs for a key without using the processor; true when
  // one is waiting (it is not taken).
  virtual bool waitForKey(int timeoutMs) = 0;
  virtual void bell() = 0;
  // Hands the terminal to a child program and takes it back afterwards.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // Leaves full-screen mode for good, leaving the last screen readable.
  virtual void finish(const ScreenModel& screen) = 0;
};

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void toneOn(int hertz) = 0;
  virtual void toneOff() = 0;
};

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() = 0;
  // Waits the given milliseconds (already scaled by the caller).
  virtual void sleepMs(int ms) = 0;
  // A monotonic millisecond count, for measuring the machine's speed.
  virtual uint64_t monotonicMs() = 0;
};

}  // namespace zemlo
