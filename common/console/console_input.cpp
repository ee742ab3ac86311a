// The input and timing side of the console: keys, the key-waiting test,
// line entry, tones, pauses and the clock.
#include <algorithm>

#include "console.h"
#include "key_codes.h"

namespace zemlo {
namespace {

constexpr int kMaxLineLength = 126;

}  // namespace

// Takes the next key, first from those keyWaiting already took.
int Console::takeKey() {
  if (!pending_.empty()) {
    int code = pending_.front();
    pending_.pop_front();
    return code;
  }
  return terminal_.nextKey();
}

int Console::readKey() {
  present();
  for (;;) {
    const int code = takeKey();
    if (code != kBreakKey) return code;
    if (breakChecking_) throw ProgramBreak{};
  }
}

// A break key seen here ends the program when break checking is on and is
// dropped when it is off, so that a waiting break never makes readKey block
// after keyWaiting said a key was there.
bool Console::keyWaiting() {
  present();
  takeWaitingKeys();
  return !pending_.empty();
}

// A dropped break counts as no key, so the wait goes on for the rest.
bool Console::waitForKey(int ms) {
  present();
  const uint64_t end = clock_.monotonicMs() + static_cast<uint64_t>(std::max(ms, 0));
  for (uint64_t now = end - static_cast<uint64_t>(std::max(ms, 0)); pending_.empty() && now < end;
       now = clock_.monotonicMs()) {
    if (!terminal_.waitForKey(static_cast<int>(end - now))) break;
    takeWaitingKeys();
  }
  return !pending_.empty();
}

void Console::takeWaitingKeys() {
  while (pending_.empty() && terminal_.keyWaiting()) {
    const int code = terminal_.nextKey();
    if (code != kBreakKey)
      pending_.push_back(code);
    else if (breakChecking_)
      throw ProgramBreak{};
  }
}

void Console::echoEntered(std::string& line, uint8_t ch) {
  if (static_cast<int>(line.size()) >= kMaxLineLength) return;
  line.push_back(static_cast<char>(ch));
  writeChar(ch);
}

// Blanks the last character entered. When the entry wrapped, the cursor
// steps back to the end of the line above.
void Console::rubOut() {
  if (column_ > 1) {
    --column_;
  } else if (line_ > 1) {
    column_ = areaWidth();
    --line_;
  }
  putChar(column_, line_, ' ');
  syncCursor();
}

std::string Console::readLine() {
  std::string line;
  for (;;) {
    const int code = readKey();
    if (code == kEnter) break;
    if (code == 0) {
      readKey();  // an extended key's scan code is not text
    } else if (code == kBackspace || code == kCtrlS) {
      if (!line.empty()) {
        line.pop_back();
        rubOut();
      }
    } else if (code == kEscape || code == kCtrlA) {
      while (!line.empty()) {
        line.pop_back();
        rubOut();
      }
    } else if (code == kCtrlD) {
      if (line.size() < previousLine_.size()) echoEntered(line, previousLine_[line.size()]);
    } else if (code == kCtrlF) {
      while (line.size() < previousLine_.size() && static_cast<int>(line.size()) < kMaxLineLength)
        echoEntered(line, previousLine_[line.size()]);
    } else if (code >= 32 && code <= 255) {
      echoEntered(line, static_cast<uint8_t>(code));
    }
  }
  previousLine_ = line;
  writeChar(13);
  writeChar(10);
  return line;
}

void Console::toneOn(int hertz) { sound_.toneOn(hertz); }
void Console::toneOff() { sound_.toneOff(); }

void Console::pause(int ms) {
  present();
  const int scaled = scaledPause(ms);
  if (scaled > 0) clock_.sleepMs(scaled);
}

int Console::scaledPause(int ms) const {
  return static_cast<int>(static_cast<int64_t>(std::max(ms, 0)) * pausePercent_ / 100);
}

void Console::setPausePercent(int percent) { pausePercent_ = std::clamp(percent, 0, 100); }

void Console::setBreakChecking(bool on) { breakChecking_ = on; }
bool Console::breakChecking() const { return breakChecking_; }

DateTime Console::now() { return clock_.now(); }
uint64_t Console::monotonicMs() { return clock_.monotonicMs(); }

}  // namespace zemlo
