#include "platform/window/sdl/X11LostWakeups.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<XErrorHandler> g_previous{nullptr};

int DropLostWakeup(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  const XErrorHandler previous = g_previous.load();
  return previous ? previous(display, error) : 0;
}

}  // namespace

void DropLostWakeups() {
  const XErrorHandler before = XSetErrorHandler(&DropLostWakeup);
  // Installed twice, the first handler stays the one passed on to.
  if (before != &DropLostWakeup) g_previous = before;
}

}  // namespace platform
