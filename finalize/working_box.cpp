/*
 * Draws the box shown during the stock rebuild and keeps its counter moving, with screen updates
 * held back by the clock.
 */
#include "working_box.h"

#include <optional>
#include <string>

#include "common/console/console_routines.h"
#include "screen_frame.h"
#include "common/console/text_placement.h"
#include "common/console/justified_text.h"

namespace zemlo {
namespace {

// Block and line characters of code page 437.
constexpr uint8_t kLowerHalf = 220, kFullBlock = 219, kUpperHalf = 223, kLine = 196;

// The half blocks start the shadow half a line below the box's top and end it half a line below
// its bottom.
void drawShadow(Console& console) {
  writeAt(console, 57, 9, std::string(1, static_cast<char>(kLowerHalf)), kBlue, kBlack);
  for (int line = 10; line <= 15; ++line) {
    writeAt(console, 57, line, std::string(1, static_cast<char>(kFullBlock)), kBlue, kBlack);
  }
  writeAt(console, 25, 16, std::string(33, static_cast<char>(kUpperHalf)), kBlue, kBlack);
}

}  // namespace

void drawWorkingBox(FinalizeState& state) {
  Console& console = state.console();
  drawScreenFrame(console, kBlue, kWhite);
  writeClockLine(console, state.date, kColonSeparator, kBlue, kWhite);
  console.selectArea(24, 9, 56, 15, kRed, kBlack);
  console.clearArea();
  drawDoubleFrame(console, 2, 1, 32, 7, kRed, kBlack);
  drawShadow(console);
  writeAt(console, 33, 11, "W O R K I N G !", kRed, kWhite);
  writeAt(console, 33, 12, std::string(15, static_cast<char>(kLine)), kRed, kWhite);
  // Ends at column 40, leaving a blank before the counter at 42.
  writeAt(console, 34, 13, "on line", kRed, kWhite);
  showEntryCount(console, 0);
}

void showEntryCount(Console& console, int64_t done) {
  writeAt(console, 42, 13, rightJustified(std::to_string(done), 5), kRed, kWhite);
}

std::function<void(int64_t)> entryCountOnScreen(Console& console) {
  // The console is held by reference and must outlive the function; the time last shown lives in
  // the closure.
  return [&console, presentedAt = std::optional<uint64_t>()](int64_t done) mutable {
    const uint64_t now = console.monotonicMs();
    // After a count shown at 1000 ms, one at 1099 is dropped and one at 1100 is shown.
    if (presentedAt && now - *presentedAt < kCountPresentMs) return;
    showEntryCount(console, done);
    console.present();
    presentedAt = now;
  };
}

}  // namespace zemlo
