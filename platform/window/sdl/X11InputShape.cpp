#include "platform/window/sdl/X11InputShape.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include "platform/window/sdl/X11WindowOf.h"

namespace platform {

bool MakeInputTransparent(SDL_Window* window) {
  const std::optional<X11Window> x11 = X11WindowOf(window);
  if (!x11) return false;
  Display* display = x11->display;
  int event_base = 0;
  int error_base = 0;
  if (!XShapeQueryExtension(display, &event_base, &error_base)) return false;
  XShapeCombineRectangles(display, x11->window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
  XFlush(display);
  return true;
}

}  // namespace platform
