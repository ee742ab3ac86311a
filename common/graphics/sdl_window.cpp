/*
 * Opens an SDL window and keeps a picture in it until the user ends the page. openSdlWindow starts
 * SDL's video and hands out a view only when a real driver and a window came up; otherwise it
 * returns the reason. From then on the view owns both the window and its hold on the video
 * subsystem. The loop in showUntilEnter alternates between handling events in ended and drawing,
 * with windowChanged_ carrying the news from one to the other.
 */
#include "sdl_window.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "common/base/quiet_stderr.h"
#include "enter_watch.h"

namespace zemlo {

namespace {

constexpr int kPollMs = 50;
// At 50 ms a poll, 20 polls redraw an idle window about once a second.
constexpr int kRedrawEveryPolls = 20;

bool isDisplayless(const char* driver) {
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
         std::strcmp(driver, "dummy") == 0;
}

class SdlWindowView : public PictureView {
 public:
  explicit SdlWindowView(SDL_Window* window) : window_(window) {}
  ~SdlWindowView() override {
    // The window goes first, as it depends on the video subsystem given up next.
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SdlWindowView(const SdlWindowView&) = delete;
  SdlWindowView& operator=(const SdlWindowView&) = delete;

  // The window shows the picture's own lettering; the captions are not needed.
  void showUntilEnter(const IndexedImage& image, const std::vector<PictureCaption>&) override {
    std::vector<uint8_t> rgba = rgbaPixels(image);
    // The surface borrows the memory of rgba instead of copying it, so rgba has to outlive it.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        rgba.data(), image.width(), image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    EnterWatch terminal;
    SDL_RaiseWindow(window_);
    // The picture is drawn again whenever the window changed (shown,
    // exposed, moved) and now and then besides, in case a change went by.
    for (int polls = 0; !ended(terminal); ++polls) {
      if (windowChanged_ || polls % kRedrawEveryPolls == 0) draw(picture);
      windowChanged_ = false;
    }
    SDL_FreeSurface(picture);
  }

 private:
  void draw(SDL_Surface* picture) {
    // Fetched anew for each draw, because SDL invalidates the old surface when the window is
    // resized.
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (screen == nullptr || picture == nullptr) return;
    SDL_BlitSurface(picture, nullptr, screen, nullptr);
    SDL_UpdateWindowSurface(window_);
  }

  // Handles the window's events for one poll; true when the page ends.
  bool ended(EnterWatch& terminal) {
    SDL_Event event;
    // Sleeps up to 50 ms for the first event, then empties the queue without waiting, so a burst
    // of changes costs one redraw.
    if (SDL_WaitEventTimeout(&event, kPollMs)) {
      do {
        if (event.type == SDL_QUIT) return true;
        if (event.type == SDL_KEYDOWN && (event.key.keysym.sym == SDLK_RETURN ||
                                          event.key.keysym.sym == SDLK_KP_ENTER)) {
          return true;
        }
        if (event.type == SDL_WINDOWEVENT) windowChanged_ = true;
      } while (SDL_PollEvent(&event));
    }
    return terminal.wait(0) == EnterWatch::Outcome::kEnter;
  }

  SDL_Window* window_;
  bool windowChanged_ = false;
};

}  // namespace

OpenedView openSdlWindow(int width, int height) {
  // Ctrl+C in the terminal keeps its usual meaning.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return {nullptr, std::string("no window: ") + SDL_GetError()};
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (isDisplayless(driver)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return {nullptr, std::string("no window: no display (SDL video ") + (driver ? driver : "none") + ")"};
  }
  SDL_Window* window = SDL_CreateWindow("ZEMLO 3.6", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_SHOWN);
  if (window == nullptr) {
    // The message is copied before the subsystem shuts down, since SDL keeps it in a buffer of its
    // own that later calls may change.
    std::string reason = std::string("no window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return {nullptr, reason};
  }
  return {std::make_unique<SdlWindowView>(window), ""};
}

}  // namespace zemlo
