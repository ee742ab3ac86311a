// Scripted backends for tests: a terminal fed from a queue of key codes, a
// sound that records its tone events and a clock that is set by hand.
//
// Nothing here waits for real time or reads a real device. When the key
// script runs out, nextKey throws ScriptExhausted, and a program that polls
// keyWaiting on an empty script is stopped the same way after a long run of
// "no key" answers, so a test never hangs.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "screen_model.h"
#include "terminal.h"

namespace zemlo {

// Thrown when a program asks for a key the script does not have.
struct ScriptExhausted {};

class ScriptedTerminal : public Terminal {
 public:
  // Each byte of the text becomes one key code (0-255).
  void pushKeys(std::string_view keys);
  void pushKey(int code);
  // An extended key: 0, then the scan code.
  void pushExtended(int scan);
  // Ctrl+C or Ctrl+Break as the terminal reports it.
  void pushBreak() { keys.push_back(kBreakKey); }

  void present(const ScreenModel& screen) override;
  int nextKey() override;
  bool keyWaiting() override;
  void bell() override { ++bells; }
  void suspend() override { ++suspends; }
  void resume() override { ++resumes; }
  void finish(const ScreenModel& screen) override;

  std::deque<int> keys;
  ScreenModel presented;  // the last screen handed to present or finish
  int presents = 0;
  int bells = 0;
  int suspends = 0;
  int resumes = 0;
  bool finished = false;
  // keyWaiting answers "no key" this many times in a row on an empty script
  // before it throws ScriptExhausted.
  int idlePollLimit = 100000;

 private:
  int idlePolls_ = 0;
};

class ScriptedSound : public Sound {
 public:
  void toneOn(int hertz) override { tones.push_back(hertz); }
  void toneOff() override { tones.push_back(0); }

  std::vector<int> tones;  // one entry per event: the frequency, 0 for off
};

class ScriptedClock : public Clock {
 public:
  DateTime now() override { return current; }
  // Advances `current` and the monotonic count by the time slept.
  void sleepMs(int ms) override;
  // Advances by one millisecond on every call, so measuring loops end.
  uint64_t monotonicMs() override { return ++monotonic; }

  DateTime current;
  int64_t sleptMs = 0;      // total of all sleeps
  std::vector<int> sleeps;  // each sleep's length
  uint64_t monotonic = 0;
};

// Adds milliseconds to a date and time, carrying into the calendar.
DateTime addMilliseconds(const DateTime& start, int64_t ms);

}  // namespace zemlo
