#pragma once
// A window's pixels in shared memory that the X server copies to the window
// without a round trip. SDL's own framebuffer waits for the server after
// every update (XSync), which puts the UI thread to sleep and wakes it again
// once a frame; here the copy's completion comes as an event on a connection
// of the presenter's own that no loop waits on, and it is only looked for
// before the pixels change again, by when it has long arrived.
//
// Only for plain windows of a 24-bit true-colour visual on a local server,
// whose pixels are laid out as Cairo's ARGB32; Make gives none otherwise and
// the window keeps SDL's framebuffer. UI thread only.
#include <cairo.h>

#include <memory>
#include <span>

#include "platform/window/Geometry.h"

typedef struct _XDisplay Display;
struct SDL_Window;

namespace platform {

class X11ShmPresenter {
 public:
  // The presenters' own connection to the server of an SDL window; null when
  // the window is not an X11 one or the server cannot be reached.
  static Display* OpenConnection(SDL_Window* window);
  static void CloseConnection(Display* display);
  // Sends what the presenters asked of the server. Present leaves it to this,
  // called just before the UI thread waits: the server, woken on this core,
  // then runs while the thread sleeps instead of putting it off the core.
  static void Flush(Display* display);
  // display: from OpenConnection.
  static std::unique_ptr<X11ShmPresenter> Make(Display* display, SDL_Window* window, Size size);
  ~X11ShmPresenter();
  X11ShmPresenter(const X11ShmPresenter&) = delete;
  X11ShmPresenter& operator=(const X11ShmPresenter&) = delete;

  Size GetSize() const { return size_; }
  // Cairo's view of the pixels. Call ReadyToPaint before painting into it.
  cairo_surface_t* Surface() const { return surface_; }
  // Returns once the server has copied the last present, so the pixels may
  // change; it has nearly always done so, and then nothing is waited for.
  void ReadyToPaint();
  // Has the server copy the rectangles to the window (after Flush).
  void Present(std::span<const Rect> rects);

 private:
  struct Segment;
  X11ShmPresenter(Display* display, unsigned long window, Size size);
  bool Attach(int depth, void* visual);

  Display* display_;
  unsigned long window_;
  Size size_;
  std::unique_ptr<Segment> segment_;  // the shared pixels, their image and GC
  cairo_surface_t* surface_ = nullptr;
  int completion_event_ = 0;
  bool in_flight_ = false;
};

}  // namespace platform
