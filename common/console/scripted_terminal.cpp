/*
 * Plays a queue of key codes back to the program and moves a clock by hand. Gaps are kept beside
 * the queue as key numbers counted from the start of the script, so taking keys does not shift
 * them. A gap is due once its number is no greater than taken_; a poll uses it up with one "no
 * key" answer, while nextKey discards it.
 */
#include "scripted_terminal.h"

#include <chrono>

namespace zemlo {

// Keys pushed by a later call come after a gap in the typing.
void ScriptedTerminal::startBurst() {
  // An empty queue gets no gap here, so its first keys are waiting at once.
  if (!keys.empty()) pushGap();
}

void ScriptedTerminal::pushKeys(std::string_view text) {
  if (text.empty()) return;
  startBurst();
  for (char c : text) keys.push_back(static_cast<unsigned char>(c));
}

void ScriptedTerminal::pushKey(int code) {
  startBurst();
  keys.push_back(code);
}

void ScriptedTerminal::pushExtended(int scan) {
  startBurst();
  keys.push_back(0);
  keys.push_back(scan);
}

void ScriptedTerminal::pushBreak() {
  startBurst();
  keys.push_back(kBreakKey);
}

void ScriptedTerminal::pushGap() {
  // With 3 keys taken and 2 queued the gap gets number 5, that of the next key pushed. A second
  // gap at the same place is dropped.
  if (gaps_.empty() || gaps_.back() != nextKeyNumber()) gaps_.push_back(nextKeyNumber());
}

void ScriptedTerminal::present(const ScreenModel& screen) {
  presented = screen;
  ++presents;
}

int ScriptedTerminal::nextKey() {
  if (keys.empty()) throw ScriptExhausted{};
  while (!gaps_.empty() && gaps_.front() <= taken_) gaps_.pop_front();  // waited through
  idlePolls_ = 0;
  int code = keys.front();
  keys.pop_front();
  ++taken_;
  return code;
}

bool ScriptedTerminal::nextIsKey() {
  if (keys.empty()) return false;
  // With a gap at 5 and five keys taken, this call answers false and removes the gap, and the next
  // one answers true.
  if (gaps_.empty() || gaps_.front() > taken_) return true;
  gaps_.pop_front();
  return false;
}

void ScriptedTerminal::countIdlePoll() {
  // Polls held up by a gap are not counted, because the queue still has keys.
  if (keys.empty() && ++idlePolls_ > idlePollLimit) throw ScriptExhausted{};
}

bool ScriptedTerminal::keyWaiting() {
  if (nextIsKey()) {
    idlePolls_ = 0;
    return true;
  }
  countIdlePoll();
  return false;
}

bool ScriptedTerminal::waitForKey(int timeoutMs) {
  if (nextIsKey()) {
    idlePolls_ = 0;
    return true;
  }
  countIdlePoll();
  // Time passes only when no key was found; a wait that finds one takes none.
  if (clock != nullptr) clock->pass(timeoutMs);
  return false;
}

void ScriptedTerminal::finish(const ScreenModel& screen) {
  presented = screen;
  finished = true;
}

void ScriptedClock::sleepMs(int ms) {
  if (ms < 0) ms = 0;
  sleeps.push_back(ms);
  sleptMs += ms;
  pass(ms);
}

void ScriptedClock::pass(int ms) {
  // A negative value would become a huge step in the unsigned count below.
  if (ms < 0) ms = 0;
  monotonic += static_cast<uint64_t>(ms);
  current = addMilliseconds(current, ms);
}

DateTime addMilliseconds(const DateTime& start, int64_t ms) {
  using namespace std::chrono;
  const year_month_day date{year{start.year}, month{static_cast<unsigned>(start.month)},
                            day{static_cast<unsigned>(start.day)}};
  // Adding on the time line lets the calendar do the carrying: 31 December 23:59:59.99 plus 20 ms
  // gives 1 January 00:00:00.01.
  const auto startTime = sys_days{date} + hours{start.hour} + minutes{start.minute} +
                         seconds{start.second} + milliseconds{start.hundredths * 10};
  const auto moved = startTime + milliseconds{ms};
  // floor rounds to the earlier day even for times before 1970, so the time of day is never
  // negative.
  const auto movedDay = floor<days>(moved);
  const year_month_day newDate{movedDay};
  const hh_mm_ss<milliseconds> time{floor<milliseconds>(moved - movedDay)};
  DateTime result;
  result.year = static_cast<int>(newDate.year());
  result.month = static_cast<int>(static_cast<unsigned>(newDate.month()));
  result.day = static_cast<int>(static_cast<unsigned>(newDate.day()));
  result.hour = static_cast<int>(time.hours().count());
  result.minute = static_cast<int>(time.minutes().count());
  result.second = static_cast<int>(time.seconds().count());
  result.hundredths = static_cast<int>(time.subseconds().count() / 10);
  return result;
}

}  // namespace zemlo
