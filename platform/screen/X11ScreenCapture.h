#pragma once
// Grabs of the X root window: into a shared-memory image (MIT-SHM) where the
// server offers it, so a grab is one request and no pixels cross the socket;
// with XGetImage otherwise (a remote display). Where the server reports what
// is drawn (DAMAGE), a grab is taken only after the screen changed; until
// then the last one is returned again. The display connection is the
// capture's own and is used from one thread only. Under Wayland this sees the
// X clients only.
#include <memory>
#include <string>

#include "platform/screen/ScreenCapture.h"

namespace platform {

class X11ScreenCapture final : public ScreenCapture {
 public:
  // The display name; empty: $DISPLAY. With `sampled_rows` above 0 (and
  // shared memory), a grab holds only that many rows, full width: row i of
  // the image is the screen's row at the centre of the i-th of as many equal
  // bands, which are the rows an evenly spread sample of the screen reads.
  // The server then copies those rows instead of the whole screen.
  explicit X11ScreenCapture(std::string display = {}, int sampled_rows = 0);
  ~X11ScreenCapture() override;
  X11ScreenCapture(const X11ScreenCapture&) = delete;
  X11ScreenCapture& operator=(const X11ScreenCapture&) = delete;

  bool Grab(ScreenImage& image) override;
  // Whether the grabs go through shared memory (after the first grab).
  bool UsesSharedMemory() const;

  struct Connection;

 private:
  std::string display_name_;
  int sampled_rows_ = 0;
  std::unique_ptr<Connection> connection_;
};

}  // namespace platform
