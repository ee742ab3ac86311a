#include "setup/field_editors.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/console/ascii_text.h"
#include "common/datafiles/shop_settings.h"
#include "setup/setup_screen.h"

namespace zemlo {

namespace {

constexpr int kTildeKey = '~';
constexpr int kEndOfFileKey = 26;
// Setup does not calibrate its pauses, so the refusal tone has a fixed length.
constexpr int kLowToneHertz = 293;
constexpr int kRefusalToneMs = 300;

}  // namespace

// Code 26 is the end-of-file mark: stored in SHOPDATA.EVC it would cut the
// file short for every reader, so the text editors refuse it with the low
// tone and wait for another key.
int FieldEditor::readTextKey() {
  for (;;) {
    const int key = console_.readKey() & 0xFF;
    if (key != kEndOfFileKey) return key;
    console_.toneOn(kLowToneHertz);
    console_.pause(kRefusalToneMs);
    console_.toneOff();
  }
}

int FieldEditor::readStoredKey() {
  lastKey_ = readTextKey();
  if (lastKey_ == ' ') lastKey_ = static_cast<uint8_t>(kBlankFiller);
  return lastKey_;
}

void FieldEditor::show(int key) { console_.writeChar(static_cast<uint8_t>(key)); }

void FieldEditor::editKey() {
  fieldUnchanged_ = false;
  lastKey_ = toUpperAscii(console_.readKey() & 0xFF);
  if (lastKey_ == kEscape) return;
  if (lastKey_ == kEnter) {
    lastKey_ = ' ';
    fieldUnchanged_ = true;
    return;
  }
  show(lastKey_);
}

void FieldEditor::editField(int allowed) {
  allowed = std::clamp(allowed, 1, kMaxFieldChars);
  std::array<std::optional<char>, kMaxFieldChars> slots{};
  fieldUnchanged_ = false;
  for (;;) {
    // The cursor decides the slot: Backspace moves it back over a typo.
    const int column = std::clamp(console_.cursorColumn(), 1, allowed);
    const int key = readStoredKey();
    auto& slot = slots[column - 1];
    if (key == kEscape) {
      slot = static_cast<char>(key);
      break;
    }
    if (key == kEnter) {
      slot.reset();
      fieldUnchanged_ = column == 1;
      break;
    }
    slot = static_cast<char>(key);
    show(key);
    if (column == allowed) break;
  }
  fieldText_.clear();
  for (const auto& slot : slots)
    if (slot) fieldText_ += *slot;
  if (!slots[0]) fieldUnchanged_ = true;
  console_.clearArea();
  console_.writeText(fieldText_);
}

void FieldEditor::editLine() {
  for (;;) {
    fieldUnchanged_ = false;
    fieldText_.clear();
    lastKey_ = readTextKey();
    if (lastKey_ == kEnter) {
      fieldUnchanged_ = true;
      return;
    }
    if (lastKey_ == ' ') lastKey_ = static_cast<uint8_t>(kBlankFiller);
    fieldText_ += static_cast<char>(lastKey_);
    show(lastKey_);
    for (;;) {
      const int key = readStoredKey();
      if (key == kTildeKey) break;
      show(key);
      if (key == kEnter) return;
      if (fieldText_.size() < kMaxDocketLineChars) fieldText_ += static_cast<char>(key);
    }
    console_.moveCursor(1, 1);  // the tilde: type the line again over the old
  }
}

int FieldEditor::readAnswer() {
  lastKey_ = toUpperAscii(console_.readKey() & 0xFF);
  show(lastKey_);
  return lastKey_;
}

}  // namespace zemlo
