// FieldEditor: the three keyboard editors every setup value is typed with.
//
// The user types over a value that is already shown. Enter as the first key
// keeps it (fieldUnchanged); a typed space is stored as the blank filler
// (character 255); the escape key and any code typed as one key are stored
// like ordinary characters, so printer control codes can be entered; only
// the end-of-file mark (26) is refused with the low tone. The
// editors only collect keys: the screens decide what a result means.
//
// REQUIRES for every editor: the caller has made the field area the active
// area (one line, light grey behind the typing colour) with the cursor in
// its first column. The editor keeps the last key read; setup's Y/N
// questions read their answer through it as well.
#pragma once

#include <string>

#include "common/console/console.h"
#include "common/console/key_codes.h"

namespace zemlo {

inline constexpr int kMaxFieldChars = 14;
inline constexpr size_t kMaxDocketLineChars = 255;

class FieldEditor {
 public:
  explicit FieldEditor(Console& console) : console_(console) {}

  // One key, upper-cased (a-z only). Escape returns at once and shows
  // nothing; Enter becomes a space with fieldUnchanged set; any other key
  // is shown at the cursor. The result is lastKey().
  void editKey();
  // Up to `allowed` (1-14) characters, each landing in the slot of the
  // cursor column it was typed in. Ends on Escape (stored), on Enter (its
  // slot emptied) or when the last allowed column has been typed. The
  // area then shows fieldText() alone.
  void editField(int allowed);
  // A docket line of up to 255 characters. Every key but Enter and the
  // tilde is part of the line; a tilde after the first key drops what was
  // typed and starts the line again at the first column.
  void editLine();
  // Reads one key for a Y/N question, upper-cases it, shows it at the
  // cursor and keeps it as the last key.
  int readAnswer();

  int lastKey() const { return lastKey_; }
  const std::string& fieldText() const { return fieldText_; }
  // True iff the field ended by Enter in its first column: keep the shown
  // value. For editField this also covers an empty first slot.
  bool fieldUnchanged() const { return fieldUnchanged_; }

 private:
  int readTextKey();    // any key but the end-of-file mark, which is refused
  int readStoredKey();  // readTextKey, and a space becomes character 255
  void show(int key);

  Console& console_;
  int lastKey_ = 0;
  std::string fieldText_;
  bool fieldUnchanged_ = false;
};

}  // namespace zemlo
