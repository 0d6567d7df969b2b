#include "platform/window/sdl/X11ShmPresenter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <atomic>
#include <vector>

#include "platform/window/sdl/X11WindowOf.h"

namespace platform {

struct X11ShmPresenter::Segment {
  XShmSegmentInfo info{};
  XImage* image = nullptr;
  GC gc = nullptr;
  bool attached = false;
};

namespace {

// Set while the server is asked to attach a segment: a server that cannot
// reach this machine's shared memory refuses with an error.
std::atomic<bool> g_attach_failed{false};

int NoteAttachFailure(Display*, XErrorEvent*) {
  g_attach_failed = true;
  return 0;
}

// Whether the visual's pixels are 0x00RRGGBB in 32 bits, as Cairo's ARGB32.
// (Xvfb's default visual is a direct-colour one with the same layout.)
bool LaidOutAsCairo(const XWindowAttributes& attributes) {
  const Visual* visual = attributes.visual;
  return attributes.depth == 24 && visual != nullptr &&
         (visual->c_class == TrueColor || visual->c_class == DirectColor) &&
         visual->red_mask == 0xFF0000 && visual->green_mask == 0x00FF00 &&
         visual->blue_mask == 0x0000FF;
}

}  // namespace

Display* X11ShmPresenter::OpenConnection(SDL_Window* window) {
  const std::optional<X11Window> x11 = X11WindowOf(window);
  return x11 ? XOpenDisplay(DisplayString(x11->display)) : nullptr;
}

void X11ShmPresenter::CloseConnection(Display* display) {
  XCloseDisplay(display);
}

void X11ShmPresenter::Flush(Display* display) {
  XFlush(display);
}

std::unique_ptr<X11ShmPresenter> X11ShmPresenter::Make(Display* display, SDL_Window* window,
                                                       Size size) {
  if (display == nullptr || window == nullptr || size.width <= 0 || size.height <= 0) {
    return nullptr;
  }
  const std::optional<X11Window> x11 = X11WindowOf(window);
  if (!x11 || !XShmQueryExtension(display)) return nullptr;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, x11->window, &attributes) || !LaidOutAsCairo(attributes)) {
    return nullptr;
  }
  std::unique_ptr<X11ShmPresenter> presenter(new X11ShmPresenter(display, x11->window, size));
  if (!presenter->Attach(attributes.depth, attributes.visual)) return nullptr;
  return presenter;
}

X11ShmPresenter::X11ShmPresenter(Display* display, unsigned long window, Size size)
    : display_(display),
      window_(window),
      size_(size),
      segment_(std::make_unique<Segment>()),
      completion_event_(XShmGetEventBase(display) + ShmCompletion) {}

bool X11ShmPresenter::Attach(int depth, void* visual) {
  Segment& s = *segment_;
  s.image = XShmCreateImage(display_, static_cast<Visual*>(visual), static_cast<unsigned>(depth),
                            ZPixmap, nullptr, &s.info, static_cast<unsigned>(size_.width),
                            static_cast<unsigned>(size_.height));
  if (s.image == nullptr || s.image->bits_per_pixel != 32 || s.image->byte_order != LSBFirst) {
    return false;
  }
  const size_t bytes = static_cast<size_t>(s.image->bytes_per_line) * size_.height;
  s.info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (s.info.shmid < 0) return false;
  s.info.shmaddr = static_cast<char*>(shmat(s.info.shmid, nullptr, 0));
  // Removed now, freed once the server and this process have let go of it:
  // a crash leaves no segment behind.
  shmctl(s.info.shmid, IPC_RMID, nullptr);
  if (s.info.shmaddr == reinterpret_cast<char*>(-1)) {
    s.info.shmaddr = nullptr;
    return false;
  }
  s.image->data = s.info.shmaddr;
  s.info.readOnly = True;
  XSync(display_, False);
  g_attach_failed = false;
  XErrorHandler before = XSetErrorHandler(&NoteAttachFailure);
  XShmAttach(display_, &s.info);
  XSync(display_, False);
  XSetErrorHandler(before);
  if (g_attach_failed) return false;
  s.attached = true;
  XGCValues values;
  values.graphics_exposures = False;
  s.gc = XCreateGC(display_, window_, GCGraphicsExposures, &values);
  surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(s.info.shmaddr),
                                                 CAIRO_FORMAT_ARGB32, size_.width, size_.height,
                                                 s.image->bytes_per_line);
  return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

X11ShmPresenter::~X11ShmPresenter() {
  // The server may still be reading the pixels: they stay until it is done.
  ReadyToPaint();
  if (surface_) {
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
  }
  Segment& s = *segment_;
  if (s.gc) XFreeGC(display_, s.gc);
  if (s.attached) {
    XShmDetach(display_, &s.info);
    XSync(display_, False);
  }
  if (s.image) {
    s.image->data = nullptr;
    XDestroyImage(s.image);
  }
  if (s.info.shmaddr) shmdt(s.info.shmaddr);
}

void X11ShmPresenter::ReadyToPaint() {
  if (!in_flight_) return;
  struct Match {
    int type;
    unsigned long window;
  } match{completion_event_, window_};
  auto is_ours = [](Display*, XEvent* event, XPointer arg) -> Bool {
    const auto* m = reinterpret_cast<const Match*>(arg);
    return event->type == m->type &&
           reinterpret_cast<const XShmCompletionEvent*>(event)->drawable == m->window;
  };
  XEvent event;
  // Reads what arrived without waiting. Else the copy is not done yet, or it
  // failed (the window went away) and no event will come: a round trip
  // settles either.
  if (!XCheckIfEvent(display_, &event, is_ours, reinterpret_cast<XPointer>(&match))) {
    XSync(display_, False);
    XCheckIfEvent(display_, &event, is_ours, reinterpret_cast<XPointer>(&match));
  }
  in_flight_ = false;
}

void X11ShmPresenter::Present(std::span<const Rect> rects) {
  if (!surface_) return;
  cairo_surface_flush(surface_);
  // Painting waited for the last copy already; two presents without a paint
  // between them still keep one completion in flight at a time.
  ReadyToPaint();
  std::vector<Rect> parts;
  const Rect whole{0, 0, size_.width, size_.height};
  for (const Rect& wanted : rects) {
    if (const Rect r = wanted.Intersect(whole); !r.IsEmpty()) parts.push_back(r);
  }
  if (parts.empty()) return;
  const Segment& s = *segment_;
  for (size_t i = 0; i < parts.size(); ++i) {
    const Rect& r = parts[i];
    // The last request asks for the completion event; the server handles a
    // connection's requests in order, so it stands for all of them.
    XShmPutImage(display_, window_, s.gc, s.image, r.left, r.top, r.left, r.top,
                 static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()),
                 i + 1 == parts.size() ? True : False);
  }
  in_flight_ = true;
}

}  // namespace platform
