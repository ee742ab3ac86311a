// Test helper for the opening page's window under an X server (Xvfb):
// waits until a mapped top-level window of the given size shows a picture,
// saves it as a PNG of the 16 colours (failing on any other colour), and can
// then press Return in that window.
// Usage: x_window_shot DISPLAY WIDTH HEIGHT OUT.png [--press-return]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "common/graphics/indexed_image.h"
#include "common/graphics/png_file.h"

namespace {

// A window can go away between listing it and asking about it (a program
// starting up makes and drops windows): such an error makes that try fail,
// and the next try looks again, instead of ending the program.
int ignoreGoneWindow(Display*, XErrorEvent*) { return 0; }

std::optional<Window> findWindow(Display* display, int width, int height) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return {};
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
        attributes.width == width && attributes.height == height) {
      found = children[i];
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  return static_cast<uint8_t>((pixel & mask) >> shift);
}

// The window's picture in palette colours; -1 as x when a pixel is no
// palette colour, nothing when the window cannot be read.
std::optional<zemlo::IndexedImage> capture(Display* display, Window window, int width, int height,
                                           int& badX, int& badY) {
  XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  zemlo::IndexedImage picture(width, height);
  badX = badY = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      const zemlo::Rgb rgb{channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                           channel(pixel, image->blue_mask)};
      int index = -1;
      for (int i = 0; i < 16; ++i) {
        if (zemlo::kPalette[i] == rgb) index = i;
      }
      if (index < 0 && badX < 0) badX = x, badY = y;
      picture.set(x, y, static_cast<uint8_t>(index < 0 ? 0 : index));
    }
  }
  XDestroyImage(image);
  return picture;
}

bool anyColour(const zemlo::IndexedImage& picture) {
  for (uint8_t pixel : picture.pixels()) {
    if (pixel != 0) return true;
  }
  return false;
}

void pressReturn(Display* display, Window window) {
  XKeyEvent key{};
  key.display = display;
  key.window = window;
  key.root = DefaultRootWindow(display);
  key.same_screen = True;
  key.keycode = XKeysymToKeycode(display, XK_Return);
  for (int type : {KeyPress, KeyRelease}) {
    key.type = type;
    XSendEvent(display, window, True, KeyPressMask | KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
  }
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s DISPLAY WIDTH HEIGHT OUT.png [--press-return]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(argv[1]);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open display %s\n", argv[1]);
    return 1;
  }
  XSetErrorHandler(ignoreGoneWindow);
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  // Up to 15 seconds for the window to appear and be drawn.
  for (int attempt = 0; attempt < 150; ++attempt, usleep(100000)) {
    const std::optional<Window> window = findWindow(display, width, height);
    if (!window) continue;
    int badX = -1, badY = -1;
    const std::optional<zemlo::IndexedImage> picture = capture(display, *window, width, height, badX, badY);
    if (!picture || !anyColour(*picture)) continue;
    // Let a picture still being drawn settle, then take it once more.
    usleep(300000);
    const std::optional<zemlo::IndexedImage> settled = capture(display, *window, width, height, badX, badY);
    if (!settled) continue;
    if (badX >= 0) {
      std::fprintf(stderr, "pixel %d,%d is none of the 16 colours\n", badX, badY);
      return 1;
    }
    if (!zemlo::writePngFile(argv[4], *settled)) return 1;
    if (argc > 5 && std::strcmp(argv[5], "--press-return") == 0) pressReturn(display, *window);
    XCloseDisplay(display);
    return 0;
  }
  std::fprintf(stderr, "no drawn %dx%d window appeared\n", width, height);
  return 1;
}
