#pragma once
// The UI thread's wait on an X11 display: for the server's next event, a
// wake-up from another thread, or a timeout. SDL's own wait is woken from
// other threads by a message sent to itself through the X server, so every
// wake-up (thirty a second while a light effect streams) cost the waking
// thread a flush, the server a wake-up and the UI thread a read of the
// message; here the waking thread bumps a counter of the UI thread's own.
//
// SDL's pump reads the connection a dozen times over whether or not the
// server sent anything; InputWaiting and Wait tell when it is worth running.
#include <memory>
#include <optional>

#include "platform/system/Clock.h"

typedef struct _XDisplay Display;
struct SDL_Window;

namespace platform {

class X11EventWait {
 public:
  // On the display of an SDL window; null when it is not an X11 one or no
  // counter can be made.
  static std::unique_ptr<X11EventWait> Make(SDL_Window* window);
  ~X11EventWait();
  X11EventWait(const X11EventWait&) = delete;
  X11EventWait& operator=(const X11EventWait&) = delete;

  // Sends what was asked of the server, and whether it has sent anything
  // Xlib holds and SDL has not taken. UI thread.
  bool InputWaiting();
  struct Outcome {
    bool woken = false;  // the wake-ups before it are used up
    bool input = false;  // from the server, for SDL's pump
  };
  // Until the server sends something, Wake() is called, or the timeout
  // passes. UI thread, after InputWaiting said no and nothing asked the
  // server for anything since.
  Outcome Wait(std::optional<Milliseconds> timeout);
  // Any thread.
  void Wake();

 private:
  X11EventWait(Display* display, int counter) : display_(display), counter_(counter) {}

  Display* display_;  // SDL's connection
  int counter_;       // an eventfd
};

}  // namespace platform
