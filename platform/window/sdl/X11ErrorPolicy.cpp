#include "platform/window/sdl/X11ErrorPolicy.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace platform {

namespace {

std::atomic<int> g_ignored{0};

int LogAndCarryOn(Display*, XErrorEvent* error) {
  ++g_ignored;
  std::fprintf(stderr, "tessaro: X error %d on request %d.%d for resource 0x%lx, ignored\n",
               error->error_code, error->request_code, error->minor_code, error->resourceid);
  return 0;
}

}  // namespace

void KeepRunningOnX11Errors() {
  XSetErrorHandler(&LogAndCarryOn);
}

int IgnoredX11Errors() {
  return g_ignored;
}

}  // namespace platform
