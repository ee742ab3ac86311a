// KeyDecoder: turns the bytes a terminal sends into the console's key codes.
//
// Input is UTF-8 text with xterm/VT escape sequences; output is one int per
// key: a CP437 code 0-255, an extended key as 0 followed by its PC scan
// code, or kBreakKey for Ctrl+C. Enter is 13, Backspace 8 (from DEL 127 or
// ^H), Tab 9, Escape 27, Ctrl+letter 1-26. Characters without a CP437 form
// and unknown sequences are dropped. Ctrl+V followed by one to three
// decimal digits (ended by the third digit or by Enter) gives that code
// 0-255 as one key. The decoder is pure: it owns no terminal and no timer;
// the backend calls flush() when no byte followed a lone Escape in time.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "key_codes.h"

namespace zemlo {

class KeyDecoder {
 public:
  void feed(uint8_t byte);
  // No further byte arrived: a lone Escape is the Escape key, a broken
  // sequence is dropped.
  void flush();
  // True while bytes of an unfinished sequence are held back.
  bool incomplete() const { return state_ != State::Ground; }
  bool hasKey() const { return !keys_.empty(); }
  int takeKey();

 private:
  enum class State { Ground, Escape, Csi, CsiBracket, Ss3, Utf8 };

  void ground(uint8_t byte);
  void escape(uint8_t byte);
  void csi(uint8_t byte);
  void finishCsi(uint8_t final);
  void ss3(uint8_t byte);
  void bracket(uint8_t byte);
  void utf8(uint8_t byte);
  void control(uint8_t byte);
  void deliver(int code);
  bool takeCtrlVDigit(int code);
  void extended(int scanCode);
  void emit(int code) { keys_.push_back(code); }

  State state_ = State::Ground;
  std::string params_;   // parameter bytes of a CSI sequence
  uint32_t codePoint_ = 0;
  int utf8Left_ = 0;
  int digits_ = 0;  // digits typed after Ctrl+V
  int value_ = 0;
  bool inCtrlV_ = false;  // a Ctrl+V code is being typed
  std::deque<int> keys_;
};

}  // namespace zemlo
