// SetupSession: the program-wide state of one setup run.
//
// Every screen edits `settings` in place, so a later screen and every
// repetition of a screen show the values as the earlier ones left them.
// The editor holds the last key read, which the Y/N questions test.
#pragma once

#include <string>

#include "common/datafiles/shop_settings.h"
#include "common/devices/platform.h"
#include "setup/field_editors.h"

namespace zemlo {

inline constexpr const char* kWrongEntryText = "Wrong entry.";

struct SetupSession {
  explicit SetupSession(Platform& p) : platform(p), console(p.console), editor(p.console) {}

  Platform& platform;
  Console& console;
  ShopSettings settings;
  FieldEditor editor;
  std::string errorText = kWrongEntryText;
  bool printerIsReady = false;
};

// Asks "do it again" the way the settings and docket forms do: the message
// line (columns 5-78 of the line) is cleared light red on black,
// "Do you want to do it again? Y/N" is written from column 22, the answer
// area (columns 55-56, black on light grey) is cleared and one key is read,
// upper-cased and shown. Returns true iff the answer is anything but "N".
bool askDoItAgain(SetupSession& session, int line);

}  // namespace zemlo
