/*
 * Draws the installer's pages and reads its one typed answer. The result and closing steps build
 * on each other: the messages about making the directory are written over the introduction still
 * on screen, while the introduction and the closing page each clear the screen and draw the frame
 * afresh. Paths go through shown() before they are measured, so one byte is one screen column and
 * size() can be checked against the room inside the frame. No state is kept between calls beyond
 * what the console holds.
 */
#include "installer_screens.h"

#include <algorithm>

#include "common/console/colours.h"
#include "common/console/console_routines.h"
#include "common/base/cp437.h"
#include "common/console/key_codes.h"
#include "common/console/text_placement.h"

namespace zemlo {

namespace fs = std::filesystem;

namespace {

// Messages on lines 19 and 21 start in column 12 and end before the frame.
constexpr int kMessageColumn = 12;
// Columns 12 to 78 inclusive, 67 characters; the frame's right side stands in column 79.
constexpr size_t kMessageWidth = 78 - kMessageColumn + 1;
constexpr size_t kShownSourceWidth = 12;
// The prompt window, columns 33-47 of line 15; its last column stays free
// for the cursor.
constexpr int kPromptLeft = 33, kPromptRight = 47, kPromptLine = 15;
// 14 characters, one fewer than the window's 15 columns.
constexpr size_t kPromptShown = kPromptRight - kPromptLeft;
constexpr int kSliceMs = 50;

// A path as the screen shows it, in code page 437.
std::string shown(const fs::path& path) { return utf8ToCp437(path.string()); }

// A single "/" is kept, so the root directory does not become an empty text.
std::string withoutTrailingSlashes(std::string text) {
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::string withTrailingSlash(std::string text) {
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

// prefix + path + suffix in the message width. When too long, the suffix's
// trailing blanks go first (the line is then longer than anything it
// overwrites), then the path is shortened.
std::string messageLine(std::string_view prefix, std::string_view path, std::string_view suffix) {
  std::string line = std::string(prefix) + std::string(path) + std::string(suffix);
  if (line.size() <= kMessageWidth) return line;
  // For a suffix of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
  // whole suffix is dropped.
  std::string_view trimmed = suffix.substr(0, suffix.find_last_not_of(' ') + 1);
  // The min keeps the unsigned subtraction from wrapping. In the failure message the prefix takes
  // 31 and the trimmed suffix 20, which leaves the path 67 - 51 = 16 characters.
  const size_t room = kMessageWidth - std::min(kMessageWidth, prefix.size() + trimmed.size());
  return std::string(prefix) + fitText(path, room) + std::string(trimmed);
}

void clearFramedScreen(Console& console) {
  console.selectArea(1, 1, 80, 25, kBlack, kYellow);
  console.clearArea();
  drawDoubleFrame(console, 2, 1, 79, 25, kBlack, kLightRed);
  console.selectArea(1, 1, 80, 25, kBlack, kYellow);
}

// Redraws the whole window after each key, so a character removed by Backspace disappears. Of 20
// typed characters the last 14 are shown; the full text stays in typed.
void showTyped(Console& console, const std::string& typed) {
  console.selectArea(kPromptLeft, kPromptLine, kPromptRight, kPromptLine, kLightGrey, kBlack);
  console.clearArea();
  console.writeText(typed.size() > kPromptShown ? typed.substr(typed.size() - kPromptShown) : typed);
}

// Pauses up to ms; true as soon as a key is waiting.
bool pauseUntilKey(Console& console, int ms) {
  for (int waited = 0; waited < ms; waited += kSliceMs) {
    if (console.keyWaiting()) return true;
    console.pause(std::min(kSliceMs, ms - waited));
  }
  // Catches a key that came during the last slice.
  return console.keyWaiting();
}

}  // namespace

std::string fitText(std::string_view text, size_t width) {
  if (text.size() <= width) return std::string(text);
  // Too narrow for dots and text together, so just the last characters are kept; a width of 0
  // gives an empty text.
  if (width <= 3) return std::string(text.substr(text.size() - width));
  // With width 10, "/home/anne/POS" becomes "..." and its last 7 characters, "...nne/POS".
  return "..." + std::string(text.substr(text.size() - (width - 3)));
}

void drawIntroduction(Console& console, const InstallerPaths& paths) {
  clearFramedScreen(console);
  constexpr std::string_view kFrom = "Transfer all files from  ";
  constexpr std::string_view kTo = "to the new directory     ";
  constexpr size_t kRoom = 78 - 23 + 1 - kFrom.size();
  writeAt(console, 14, 5, "INSTALL  will create a new directory on your hard disk");
  writeAt(console, 23, 7, "and copy all files to this directory.");
  writeAt(console, 23, 11, std::string(kFrom) + fitText(withTrailingSlash(shown(paths.sourceDir)), kRoom));
  writeAt(console, 23, 12, std::string(kTo) + fitText(shown(paths.defaultTarget), kRoom));
  writeAt(console, 12, 19, "   Press  > ENTER < to accept  or  press  > ESC < to quit    ");
  writeAt(console, 12, 21, "       or type another directory with full Path name.        ");
}

// An empty string and nullopt differ: runInstaller takes the default target for the first and
// quits on the second.
std::optional<std::string> readTargetDirectory(Console& console) {
  std::string typed;
  showTyped(console, typed);
  while (true) {
    const int key = console.readKey();
    if (key == kEnter) break;
    if (key == kEscape) {
      console.selectArea(1, 1, 80, 25, kBlack, kYellow);
      return std::nullopt;
    }
    // The second code must be read here, or it would count as typing: scan code 75 would add a
    // "K".
    if (key == 0) {
      console.readKey();  // an extended key's scan code: no meaning here
      continue;
    }
    if (key == kBackspace) {
      if (!typed.empty()) typed.pop_back();
    } else if (key >= ' ') {
      typed.push_back(static_cast<char>(key));
    }
    showTyped(console, typed);
  }
  console.selectArea(1, 1, 80, 25, kBlack, kYellow);
  return typed;
}

void showCreationFailed(Console& console, const fs::path& target) {
  writeAt(console, kMessageColumn, 19,
          messageLine("The creation of the directory  ", shown(target), "  was not successful     "));
  writeAt(console, kMessageColumn, 21, "     Choose a different directory name and try again             ");
  console.selectArea(1, 1, 80, 25, kLightGrey, kBlack);
  writeAt(console, 28, 24, " Press ENTER to proceed ");
  console.readLine();
}

void showCreationDone(Console& console, const InstallerPaths& paths, const fs::path& target) {
  writeAt(console, kMessageColumn, 19,
          messageLine("  The creation of the directory  ", shown(target), "  was successful     "));
  const std::string source = fitText(withoutTrailingSlashes(shown(paths.sourceDir)), kShownSourceWidth);
  // With the source held to 12 characters, the fixed words and the source take at most 54 columns,
  // so the target has at least 13.
  writeAt(console, kMessageColumn, 21,
          messageLine("   Transferring now all files from  " + source + "  to  ", shown(target),
                      "      "));
}

void showClosingScreen(Console& console, const fs::path& target, const CopyOutcome& outcome) {
  clearFramedScreen(console);
  if (outcome.failed.empty()) {
    writeAt(console, 16, 8, "Z E M L O 3.6  is now installed in the directory");
    writeAt(console, 13, 16, "You may now switch to this directory and run ZEMLO3.6");
  } else {
    // A copy that went wrong is said so, naming what is missing.
    std::string names;
    for (const std::string& name : outcome.failed) names += (names.empty() ? "" : ", ") + name;
    constexpr std::string_view kNotCopied = "Not copied: ";
    writeAt(console, 16, 8, "Z E M L O 3.6  is NOT completely installed in the directory");
    // Columns 13 to 78 hold 66 characters, 54 of them for names; a longer list shows its end.
    writeAt(console, 13, 16, std::string(kNotCopied) + fitText(utf8ToCp437(names), 66 - kNotCopied.size()));
  }
  console.setForeground(kWhite);
  writeAt(console, 35, 12, fitText(shown(target), 78 - 35 + 1));
  writeAt(console, 26, 24, "Please press ENTER to finish");
}

void toneUntilKey(Console& console) {
  while (true) {
    console.toneOn(550);
    const bool pressed = pauseUntilKey(console, 750);
    // The tone goes off before the key is acted on, so it cannot sound on after the return. The
    // key is not read here; runInstaller's readLine comes next.
    console.toneOff();
    if (pressed || pauseUntilKey(console, 2500)) return;
  }
}

void leaveScreen(Console& console) {
  console.selectArea(1, 1, 80, 25, kBlue, kWhite);
  console.clearArea();
}

}  // namespace zemlo
