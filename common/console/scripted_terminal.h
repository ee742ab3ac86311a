// Scripted backends for tests: a terminal fed from a queue of key codes, a
// sound that records its tone events and a clock that is set by hand.
//
// Nothing here waits for real time or reads a real device. When the key
// script runs out, nextKey throws ScriptExhausted, and a program that polls
// keyWaiting on an empty script is stopped the same way after a long run of
// "no key" answers, so a test never hangs.
//
// The keys of one pushKeys (or pushKey, pushExtended, pushBreak) call come
// as if typed at once: all of them are waiting together. A short gap in
// the typing lies between the keys of one call and the next (and wherever
// pushGap puts one): keyWaiting and waitForKey see no key there once, and
// a reading key just waits through it. waitForKey lets the clock it is
// given run on by the time it waited, as the real one would.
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

class ScriptedClock;

class ScriptedTerminal : public Terminal {
 public:
  // Each byte of the text becomes one key code (0-255).
  void pushKeys(std::string_view keys);
  void pushKey(int code);
  // An extended key: 0, then the scan code.
  void pushExtended(int scan);
  // Ctrl+C or Ctrl+Break as the terminal reports it.
  void pushBreak();
  // A pause in the typing between the keys before and after it.
  void pushGap();

  void present(const ScreenModel& screen) override;
  int nextKey() override;
  bool keyWaiting() override;
  bool waitForKey(int timeoutMs) override;
  void bell() override { ++bells; }
  void suspend() override { ++suspends; }
  void resume() override { ++resumes; }
  void finish(const ScreenModel& screen) override;

  std::deque<int> keys;  // the key codes still to come
  ScriptedClock* clock = nullptr;  // moved on by waitForKey when set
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
  void startBurst();
  // True when a key is next and no gap comes before it; takes that gap.
  bool nextIsKey();
  void countIdlePoll();
  uint64_t nextKeyNumber() const { return taken_ + keys.size(); }

  int idlePolls_ = 0;
  uint64_t taken_ = 0;           // keys taken so far
  std::deque<uint64_t> gaps_;    // numbers of the keys a gap comes before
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
  // Advances them the same way without counting a sleep.
  void pass(int ms);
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
