#include "platform/screen/ColourWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

ColourWindow::~ColourWindow() {
  auto* display = static_cast<::Display*>(display_);
  if (!display) return;
  if (window_) XDestroyWindow(display, window_);
  XCloseDisplay(display);
}

bool ColourWindow::Show(const std::string& name, int x, int y, int width, int height,
                        uint32_t rgb) {
  ::Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  if (!display) return false;
  display_ = display;
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = PixelOf(rgb);
  // No window manager places or decorates it: it lies exactly where asked.
  attributes.override_redirect = True;
  window_ = XCreateWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
                          static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                          CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
  XSelectInput(display, window_, ExposureMask);
  XMapRaised(display, window_);
  XEvent event;
  XWindowEvent(display, window_, ExposureMask, &event);
  XClearWindow(display, window_);
  XSync(display, False);
  return true;
}

void ColourWindow::SetColour(uint32_t rgb) {
  auto* display = static_cast<::Display*>(display_);
  if (!display || !window_) return;
  XSetWindowBackground(display, window_, PixelOf(rgb));
  XClearWindow(display, window_);
  XSync(display, False);
}

unsigned long ColourWindow::PixelOf(uint32_t rgb) const {
  auto* display = static_cast<::Display*>(display_);
  const int screen = DefaultScreen(display);
  XVisualInfo visual;
  // A true-colour server takes the pixel as it is; others get the nearest.
  if (XMatchVisualInfo(display, screen, 24, TrueColor, &visual)) return rgb;
  XColor colour{};
  colour.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
  colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
  colour.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
  XAllocColor(display, DefaultColormap(display, screen), &colour);
  return colour.pixel;
}

}  // namespace platform
