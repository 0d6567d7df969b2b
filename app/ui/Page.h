#pragma once
// One page of the main window. A page makes its controls inside its tab page,
// places them in the page rectangle, and handles the notifications of its
// identifier range and the window messages that belong to it. The window
// creates the pages and routes to them; it keeps no page logic.
#include <cstdint>
#include <optional>

#include "app/shell/DeviceTask.h"
#include "platform/system/Clock.h"
#include "uilib/core/Rect.h"

namespace tumi {
class MPanel;
}

namespace tessaro {

class Page {
 public:
  virtual ~Page() = default;

  // UI thread. Makes the page's controls as children of its tab page, with
  // empty rectangles; the window then calls Place.
  virtual void Create(tumi::MPanel& page) = 0;
  // Places the controls inside the page rectangle (window coordinates).
  virtual void Place(const tumi::Rect& area) = 0;
  // A notification of one of the page's controls; 1 when it was handled.
  virtual long OnNotify(unsigned id, unsigned code, std::uintptr_t wparam,
                        std::intptr_t lparam) = 0;
  // A window message to the main window (a menu choice, a key's software
  // function); true when the page took it.
  virtual bool OnWindowMessage(std::uint32_t /*message*/, std::uintptr_t /*wparam*/,
                               std::intptr_t /*lparam*/) {
    return false;
  }
  // Every label again from the current language.
  virtual void Relabel() {}
  // The page has just been selected.
  virtual void OnShown() {}
  // Another page (or none) has just taken its place.
  virtual void OnHidden() {}
  // Shows the store's state again: after a profile switch, a macro deleted
  // on another page, a restore or a reset.
  virtual void Refresh() {}

  // UI thread: the program is about to end (tray menu, exit request, signal);
  // the store is still open, so unfinished work can be kept.
  virtual void BeforeExit() {}

  // Device worker thread: the page's part of a device task (the reload after
  // detection, its writes). Controls are touched only through
  // PageHost::PostToUi.
  virtual void RunTask(DeviceTask /*task*/) {}
  // Device worker thread: a tick without a task. The worker sleeps while it
  // has no work, so a page that streams (colours to the keyboard, its
  // picture) says how often it wants idle ticks while the stream runs, and
  // calls PageHost::WakeWorker when the stream starts.
  virtual void IdleTick() {}
  virtual std::optional<platform::Milliseconds> IdlePeriod() const { return std::nullopt; }
};

}  // namespace tessaro
