#pragma once
// Windows on a real display through SDL2. On X11 a plain window is painted
// straight into shared memory that the server copies without a round trip
// (X11ShmPresenter); other windows into SDL's window framebuffer, or into a
// Cairo surface of their own that is copied there while the two differ in
// size. A window with per-pixel alpha gets the X server's 32-bit visual when
// there is one. Posts from other threads wake the UI thread through a counter
// it waits on beside the X11 connection (X11EventWait), elsewhere with an
// SDL user event.
#include <SDL.h>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/window/WindowBackend.h"
#include "platform/window/sdl/X11EventWait.h"
#include "platform/window/sdl/X11ShmPresenter.h"

namespace platform {

class SdlBackend final : public WindowBackend {
 public:
  // False, with SDL's reason in *error, when no display can be opened.
  bool Open(std::string* error);
  ~SdlBackend() override;

  std::string_view Name() const override { return "sdl"; }
  bool CreateNativeWindow(WindowId window, const WindowParams& params) override;
  void DestroyNativeWindow(WindowId window) override;
  void ShowNativeWindow(WindowId window, ShowCommand command) override;
  void SetNativeBounds(WindowId window, const Rect& screen) override;
  void SetNativeTitle(WindowId window, const std::string& title) override;
  bool SetNativeOpacity(WindowId window, std::uint8_t alpha) override;
  void RaiseNativeWindow(WindowId window, bool activate) override;
  void Present(WindowId window, cairo_surface_t* surface, std::span<const Rect> damage) override;
  cairo_surface_t* SharedSurface(WindowId window, Size size) override;
  void SetCursorShape(CursorShape shape) override;
  void CaptureMouse(bool capture) override;
  void StartTextInput(WindowId window, const Rect& caret_client) override;
  void StopTextInput() override;
  bool SetClipboardText(const std::string& text) override;
  std::string ClipboardText() const override;
  std::vector<Monitor> Monitors() const override;
  std::optional<Point> GlobalPointer() const override;
  bool SupportsPerPixelAlpha() const override { return !argb_visual_.empty(); }
  bool Wait(std::optional<Milliseconds> timeout, BackendEvents& events) override;
  void Flush() override;
  void Wake() override;

 private:
  SDL_Window* Native(WindowId window) const;
  WindowId FromSdl(Uint32 sdl_id) const;
  void Translate(const SDL_Event& event, BackendEvents& events);
  void TranslateWindowEvent(const SDL_WindowEvent& event, BackendEvents& events);
  void TranslateDrop(const SDL_DropEvent& event, BackendEvents& events);
  Point PointerIn(WindowId window) const;
  void LetGoOfShared(WindowId window);
  // The window's presenter at this size, made when there is none yet; null
  // where the window cannot have one.
  X11ShmPresenter* PresenterFor(WindowId window, Size size);
  // The X11 wait, made with the first window; null until then and off X11.
  X11EventWait* EventWait();
  bool WaitOnX11(X11EventWait& wait, std::optional<Milliseconds> timeout, BackendEvents& events);
  // Translates what SDL's queue holds, without pumping; whether it held any.
  bool TakeQueued(BackendEvents& events);

  bool open_ = false;
  Uint32 wake_event_ = 0;
  std::atomic<bool> wake_pending_{false};
  std::string argb_visual_;
  std::map<WindowId, SDL_Window*> windows_;
  std::map<Uint32, WindowId> by_sdl_id_;
  std::map<CursorShape, SDL_Cursor*> cursors_;
  std::map<WindowId, std::vector<std::string>> drops_;
  std::set<WindowId> no_activate_;  // shown without taking the focus
  // Cairo's view of a window's framebuffer, for as long as SDL keeps it.
  struct Shared {
    SDL_Surface* framebuffer = nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    cairo_surface_t* surface = nullptr;
  };
  std::map<WindowId, Shared> shared_;
  bool x11_ = false;
  Display* present_display_ = nullptr;  // the presenters' own connection
  std::map<WindowId, std::unique_ptr<X11ShmPresenter>> presenters_;
  std::set<WindowId> without_presenter_;
  std::unique_ptr<X11EventWait> event_wait_;
  bool event_wait_tried_ = false;
  std::atomic<X11EventWait*> waker_{nullptr};  // event_wait_, for other threads
};

}  // namespace platform
