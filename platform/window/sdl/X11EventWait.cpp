#include "platform/window/sdl/X11EventWait.h"

#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/window/sdl/X11WindowOf.h"

namespace platform {

std::unique_ptr<X11EventWait> X11EventWait::Make(SDL_Window* window) {
  const std::optional<X11Window> x11 = X11WindowOf(window);
  if (!x11) return nullptr;
  const int counter = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (counter < 0) return nullptr;
  return std::unique_ptr<X11EventWait>(new X11EventWait(x11->display, counter));
}

X11EventWait::~X11EventWait() {
  close(counter_);
}

bool X11EventWait::InputWaiting() {
  // Xlib's flush also moves what the connection read into Xlib's queue.
  XFlush(display_);
  return XEventsQueued(display_, QueuedAlready) > 0;
}

X11EventWait::Outcome X11EventWait::Wait(std::optional<Milliseconds> timeout) {
  // The socket stays quiet about what Xlib has read already.
  if (XEventsQueued(display_, QueuedAlready) > 0) return {false, true};
  pollfd fds[] = {{counter_, POLLIN, 0}, {ConnectionNumber(display_), POLLIN, 0}};
  const int wait_ms =
      timeout ? static_cast<int>(std::clamp<long long>(timeout->count(), 0, 1 << 30)) : -1;
  int ready;
  do {
    ready = poll(fds, 2, wait_ms);
  } while (ready < 0 && errno == EINTR);
  // A failed poll: SDL's pump finds out what is wrong with the connection.
  if (ready < 0) return {false, true};
  Outcome outcome;
  if (fds[0].revents & POLLIN) {
    uint64_t count;
    [[maybe_unused]] const ssize_t got = read(counter_, &count, sizeof count);
    outcome.woken = true;
  }
  outcome.input = fds[1].revents != 0;
  return outcome;
}

void X11EventWait::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t put = write(counter_, &one, sizeof one);
}

}  // namespace platform
