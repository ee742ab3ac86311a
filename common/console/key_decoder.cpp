#include "key_decoder.h"

#include "common/base/cp437.h"
#include "terminal.h"

namespace zemlo {
namespace {

constexpr size_t kMaxParams = 16;

// The scan code for "ESC [ n ~", or 0 for none.
int tildeKey(int n) {
  switch (n) {
    case 1: case 7: return scan::kHome;
    case 2: return scan::kInsert;
    case 3: return scan::kDelete;
    case 4: case 8: return scan::kEnd;
    case 5: return scan::kPageUp;
    case 6: return scan::kPageDown;
    default: break;
  }
  if (n >= 11 && n <= 15) return scan::kF1 + n - 11;       // F1-F5
  if (n >= 17 && n <= 21) return scan::kF1 + 5 + n - 17;   // F6-F10
  return 0;
}

// The scan code for a final letter shared by CSI and SS3 forms, or 0.
int letterKey(uint8_t final) {
  switch (final) {
    case 'A': return scan::kUp;
    case 'B': return scan::kDown;
    case 'C': return scan::kRight;
    case 'D': return scan::kLeft;
    case 'H': return scan::kHome;
    case 'F': return scan::kEnd;
    case 'P': case 'Q': case 'R': case 'S': return scan::kF1 + (final - 'P');
    default: return 0;
  }
}

// The character a keypad key sends in application mode ("ESC O p" is 0).
int keypadChar(uint8_t final) {
  if (final >= 'p' && final <= 'y') return '0' + (final - 'p');
  switch (final) {
    case 'M': return kEnter;
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    case 'X': return '=';
    default: return 0;
  }
}

}  // namespace

void KeyDecoder::feed(uint8_t byte) {
  switch (state_) {
    case State::Ground: ground(byte); break;
    case State::Escape: escape(byte); break;
    case State::Csi: csi(byte); break;
    case State::CsiBracket: bracket(byte); break;
    case State::Ss3: ss3(byte); break;
    case State::Utf8: utf8(byte); break;
  }
}

void KeyDecoder::flush() {
  if (state_ == State::Escape) deliver(kEscape);
  state_ = State::Ground;
}

int KeyDecoder::takeKey() {
  if (keys_.empty()) return -1;
  const int code = keys_.front();
  keys_.pop_front();
  return code;
}

void KeyDecoder::ground(uint8_t byte) {
  if (byte == kEscape) {
    state_ = State::Escape;
  } else if (byte < 0x80) {
    control(byte);
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    utf8Left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    codePoint_ = byte & (0x3F >> utf8Left_);
    state_ = State::Utf8;
  }
  // Stray continuation bytes and invalid leads are dropped.
}

void KeyDecoder::control(uint8_t byte) {
  if (byte == 127 || byte == kBackspace)
    deliver(kBackspace);
  else if (byte == kCtrlC)
    deliver(kBreakKey);
  else if (byte != 0)  // a raw NUL would look like an extended-key prefix
    deliver(byte);
}

void KeyDecoder::escape(uint8_t byte) {
  if (byte == '[') {
    params_.clear();
    state_ = State::Csi;
  } else if (byte == 'O') {
    state_ = State::Ss3;
  } else if (byte == kEscape) {
    deliver(kEscape);  // the first Escape stands alone
  } else {
    // Alt+key and Escape typed quickly before a key: Escape, then the key.
    deliver(kEscape);
    state_ = State::Ground;
    ground(byte);
  }
}

void KeyDecoder::csi(uint8_t byte) {
  if (byte == '[' && params_.empty()) {
    state_ = State::CsiBracket;  // the Linux console's F1-F5
  } else if (byte >= 0x20 && byte <= 0x3F) {
    params_.push_back(static_cast<char>(byte));
    if (params_.size() > kMaxParams) state_ = State::Ground;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::Ground;
    finishCsi(byte);
  } else {
    state_ = State::Ground;  // a broken sequence: drop it, keep the byte
    ground(byte);
  }
}

void KeyDecoder::finishCsi(uint8_t final) {
  if (!params_.empty() && (params_[0] < '0' || params_[0] > ';')) return;  // private forms
  int first = 0;
  for (char c : params_) {
    if (c < '0' || c > '9') break;
    first = first * 10 + (c - '0');
  }
  const int scanCode = final == '~' ? tildeKey(first) : letterKey(final);
  if (scanCode != 0) extended(scanCode);
}

void KeyDecoder::bracket(uint8_t byte) {
  state_ = State::Ground;
  if (byte >= 'A' && byte <= 'E') extended(scan::kF1 + (byte - 'A'));
}

void KeyDecoder::ss3(uint8_t byte) {
  state_ = State::Ground;
  if (const int scanCode = letterKey(byte)) {
    extended(scanCode);
  } else if (const int ch = keypadChar(byte)) {
    deliver(ch);
  }
}

void KeyDecoder::utf8(uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    state_ = State::Ground;  // a cut sequence: drop it, keep the byte
    ground(byte);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
  if (--utf8Left_ > 0) return;
  state_ = State::Ground;
  if (codePoint_ < 0x80) return;  // an overlong form
  const int code = unicodeToCp437(codePoint_);
  if (code >= 32) deliver(code);  // no control codes from picture characters
}

void KeyDecoder::extended(int scanCode) {
  inCtrlV_ = false;
  emit(0);
  emit(scanCode);
}

// Digits after Ctrl+V build a code; returns true when the key was used.
bool KeyDecoder::takeCtrlVDigit(int code) {
  if (code >= '0' && code <= '9') {
    value_ = value_ * 10 + (code - '0');
    if (++digits_ < 3) return true;
  } else if (code != kEnter || digits_ == 0) {
    inCtrlV_ = false;  // any other key ends the code and counts as itself
    return false;
  }
  inCtrlV_ = false;
  if (value_ <= 255) emit(value_);
  return true;
}

void KeyDecoder::deliver(int code) {
  if (code == kBreakKey) {
    inCtrlV_ = false;
    emit(code);
    return;
  }
  if (inCtrlV_ && takeCtrlVDigit(code)) return;
  if (code == kCtrlV) {
    inCtrlV_ = true;
    digits_ = 0;
    value_ = 0;
    return;
  }
  emit(code);
}

}  // namespace zemlo
