#include "platform/screen/X11ScreenCapture.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <atomic>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

// Xlib reports protocol errors through one process-wide handler whose default
// ends the process. Only the shared-memory attach can fail on a display that
// otherwise works (a remote one), so only that request is trapped.
std::atomic<bool> g_attach_failed{false};
int TrapError(Display*, XErrorEvent*) {
  g_attach_failed = true;
  return 0;
}

}  // namespace

struct X11ScreenCapture::Connection {
  Display* display = nullptr;
  Window root = 0;
  int width = 0;
  int height = 0;
  int sampled_rows = 0;  // 0: every row
  bool shared_memory = false;
  XImage* image = nullptr;
  XShmSegmentInfo segment{};
  bool attached = false;
  // What the server reports drawn on the screen (DAMAGE), where it offers
  // that: without a change since the last grab, that grab is still what the
  // screen shows, and a still screen costs the server nothing.
  Damage damage = 0;
  int damage_event = 0;
  bool changed = true;

  ~Connection() {
    if (damage != 0) XDamageDestroy(display, damage);
    DropImage();
    if (display != nullptr) XCloseDisplay(display);
  }

  void DropImage() {
    if (image == nullptr) return;
    if (attached) {
      XShmDetach(display, &segment);
      XSync(display, False);
      attached = false;
    }
    if (shared_memory) {
      shmdt(segment.shmaddr);
      image->data = nullptr;  // not malloc'ed: XDestroyImage must not free it
    }
    XDestroyImage(image);
    image = nullptr;
  }

  bool MakeSharedImage() {
    const int screen = DefaultScreen(display);
    const int rows = sampled_rows > 0 && sampled_rows < height ? sampled_rows : height;
    image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                            ZPixmap, nullptr, &segment, width, rows);
    if (image == nullptr) return false;
    segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * image->height,
                           IPC_CREAT | 0600);
    if (segment.shmid < 0) {
      XDestroyImage(image);
      image = nullptr;
      return false;
    }
    segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    // Marked for removal now: it goes when both sides have detached, even if
    // the process dies.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (segment.shmaddr == reinterpret_cast<char*>(-1)) {
      XDestroyImage(image);
      image = nullptr;
      return false;
    }
    image->data = segment.shmaddr;
    segment.readOnly = False;
    g_attach_failed = false;
    XErrorHandler previous = XSetErrorHandler(&TrapError);
    const Bool sent = XShmAttach(display, &segment);
    XSync(display, False);
    XSetErrorHandler(previous);
    attached = sent && !g_attach_failed;
    if (!attached) {
      shmdt(segment.shmaddr);
      image->data = nullptr;
      XDestroyImage(image);
      image = nullptr;
      return false;
    }
    return true;
  }

  // Keeps the image the size of the root window, which changes with the
  // screen configuration.
  bool FollowScreenSize() {
    Window unused_root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, root, &unused_root, &x, &y, &w, &h, &border, &depth)) return false;
    if (static_cast<int>(w) == width && static_cast<int>(h) == height &&
        (image != nullptr || !shared_memory)) {
      return true;
    }
    DropImage();
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    if (shared_memory && !MakeSharedImage()) shared_memory = false;
    return true;
  }

  void WatchDamage() {
    int error_base = 0;
    int major = 1;
    int minor = 1;
    if (!XDamageQueryExtension(display, &damage_event, &error_base) ||
        !XDamageQueryVersion(display, &major, &minor)) {
      return;
    }
    damage = XDamageCreate(display, root, XDamageReportNonEmpty);
    XSelectInput(display, root, StructureNotifyMask);  // the screen's size
  }

  // Takes the events that arrived: any drawing, or a new screen size.
  void TakeEvents() {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damage_event + XDamageNotify || event.type == ConfigureNotify) {
        changed = true;
      }
    }
  }

  bool Grab() {
    if (damage != 0) {
      TakeEvents();
      if (!changed && image != nullptr) return true;
      // Emptied before the grab, so a change while it runs is reported.
      XDamageSubtract(display, damage, None, None);
      changed = false;
    }
    if (!GrabNow()) {
      changed = true;
      return false;
    }
    return true;
  }

  bool GrabNow() {
    if (!FollowScreenSize()) return false;
    if (shared_memory && image->height < height) return GrabSampledRows();
    if (shared_memory) return XShmGetImage(display, root, image, 0, 0, AllPlanes) != 0;
    DropImage();
    image = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
    return image != nullptr;
  }

  // One request a row, each into its own row of the shared segment. All of
  // them go out before the first reply is read: the server answers the
  // batch at one wake-up instead of one round trip a row, which is most of
  // what a grab costs it and this thread.
  bool GrabSampledRows() {
    xcb_connection_t* connection = XGetXCBConnection(display);
    XFlush(display);
    const int rows = image->height;
    std::vector<xcb_shm_get_image_cookie_t> cookies(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
      const int y = static_cast<int>((2L * i + 1) * height / (2L * rows));
      cookies[static_cast<size_t>(i)] = xcb_shm_get_image(
          connection, static_cast<xcb_drawable_t>(root), 0, static_cast<int16_t>(y),
          static_cast<uint16_t>(image->width), 1, ~0U, XCB_IMAGE_FORMAT_Z_PIXMAP,
          static_cast<xcb_shm_seg_t>(segment.shmseg),
          static_cast<uint32_t>(static_cast<long>(i) * image->bytes_per_line));
    }
    bool grabbed = true;
    for (const xcb_shm_get_image_cookie_t& cookie : cookies) {
      xcb_generic_error_t* error = nullptr;
      xcb_shm_get_image_reply_t* reply = xcb_shm_get_image_reply(connection, cookie, &error);
      grabbed = grabbed && reply != nullptr && error == nullptr;
      std::free(reply);
      std::free(error);
    }
    return grabbed;
  }

  // The pixel layout the light reads: 32 bits, red in bits 16-23.
  bool Readable() const {
    return image != nullptr && image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
           image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
           image->byte_order == LSBFirst && image->bytes_per_line % 4 == 0;
  }
};

X11ScreenCapture::X11ScreenCapture(std::string display, int sampled_rows)
    : display_name_(std::move(display)), sampled_rows_(sampled_rows) {}

X11ScreenCapture::~X11ScreenCapture() = default;

bool X11ScreenCapture::Grab(ScreenImage& image) {
  if (!connection_) {
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(display_name_.empty() ? nullptr : display_name_.c_str());
    if (connection->display == nullptr) return false;
    connection->root = DefaultRootWindow(connection->display);
    connection->shared_memory = XShmQueryExtension(connection->display) != 0;
    connection->sampled_rows = sampled_rows_;
    connection->WatchDamage();
    connection_ = std::move(connection);
  }
  if (!connection_->Grab() || !connection_->Readable()) return false;
  const XImage* x = connection_->image;
  image = {x->width, x->height, x->bytes_per_line / 4, reinterpret_cast<const uint32_t*>(x->data)};
  return true;
}

bool X11ScreenCapture::UsesSharedMemory() const {
  return connection_ != nullptr && connection_->shared_memory;
}

}  // namespace platform
