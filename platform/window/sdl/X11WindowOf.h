#pragma once
// The X11 connection and window behind an SDL window.
#include <optional>

typedef struct _XDisplay Display;
struct SDL_Window;

namespace platform {

struct X11Window {
  Display* display;  // SDL's connection
  unsigned long window;
};

// Empty when the window is null or not an X11 one.
std::optional<X11Window> X11WindowOf(SDL_Window* window);

}  // namespace platform
