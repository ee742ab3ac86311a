/*
 * Decides between the page and the text screen. runOpeningScreen settles the choice and the fonts
 * before it opens a display, then openBestView tries the views in order, and the page is drawn
 * only for a view that opened. Each failure ends in showGraphicsError with its reason, and the
 * exit code stays 0.
 */
#include "opening_program.h"

#include <cstring>

namespace zemlo {

namespace {

constexpr const char* kSwitchedOffReason = "graphics switched off by ZEMLO_GRAPHICS=text";

// The best view that opens for the choice; the reasons of those that did
// not open are joined into `reason`.
OpenedView openBestView(GraphicsChoice choice, PageDisplays& displays) {
  std::string reasons;
  if (choice == GraphicsChoice::kAutomatic) {
    OpenedView window = displays.openWindow(kPageMaxX + 1, kPageMaxY + 1);
    if (window.view) return window;
    reasons = window.reason + "; ";
  }
  OpenedView picture = displays.openTerminalPicture();
  // With both views refused the text is the window's reason, "; " and the picture's reason; for
  // the terminal choice the first part is empty.
  if (!picture.view) picture.reason = reasons + picture.reason;
  return picture;
}

}  // namespace

GraphicsChoice graphicsChoiceFromSetting(const char* value) {
  // Must come first, since strcmp may not be given a null pointer.
  if (value == nullptr) return GraphicsChoice::kAutomatic;
  if (std::strcmp(value, "text") == 0) return GraphicsChoice::kText;
  if (std::strcmp(value, "terminal") == 0) return GraphicsChoice::kTerminal;
  return GraphicsChoice::kAutomatic;
}

void showGraphicsError(PageDisplays& displays, std::string_view reason) {
  displays.writeLine("GRAFICS ERROR : " + std::string(reason));
  displays.writeLine("This program does need a EGA screen or better.");
  displays.writeLine("Press  >ENTER<  to EXIT");
  displays.readLine();
}

int runOpeningScreen(const OpeningRequest& request, PageDisplays& displays) {
  if (request.choice == GraphicsChoice::kText) {
    showGraphicsError(displays, kSwitchedOffReason);
    return 0;
  }
  if (request.fonts == nullptr) {
    showGraphicsError(displays, request.fontsReason);
    return 0;
  }
  OpenedView opened = openBestView(request.choice, displays);
  if (!opened.view) {
    showGraphicsError(displays, opened.reason);
    return 0;
  }
  // The page takes its default size, 640 x 480, the same as the window asked for above.
  opened.view->showUntilEnter(drawOpeningPage(request.word, *request.fonts), pageCaptions(request.word));
  return 0;
}

}  // namespace zemlo
