#pragma once
// What the main window lends its pages: the program's store and keyboard
// commands, the key services, the device worker's queue, the UI thread, and
// the other pages' refresh. Every call is the UI thread's except PostToUi,
// Store and Commands, which the worker uses too.
#include <functional>
#include <optional>
#include <string>

#include "app/device/DeviceDescriptionView.h"
#include "uilib/core/Rect.h"

#include "app/shell/DeviceTask.h"

namespace platform {
class Clock;
class FileDialog;
class ProgramRunner;
}  // namespace platform

namespace tumi {
class MDialog;
}

namespace tessaro {

class Application;
class ConfigStore;
class KeyServices;
class KeyboardCommands;
struct DeviceDescription;

class PageHost {
 public:
  virtual ~PageHost() = default;

  // The main window: owner of message boxes, menus and dialogs.
  virtual tumi::MDialog& Window() = 0;
  virtual ConfigStore& Store() = 0;
  // The program's one set of keyboard commands on its keyboard link.
  virtual KeyboardCommands& Commands() = 0;
  virtual platform::Clock& Clock() = 0;
  // Null when no shell runs the window (unit tests).
  virtual Application* Shell() = 0;
  // The loaded device description; null without a shell.
  virtual const DeviceDescription* Description() = 0;
  // Key reassignment's running parts; null while they are not running.
  virtual KeyServices* Keys() = 0;
  // Starts programs and opens documents; null in tests that give none.
  virtual platform::ProgramRunner* Runner() = 0;
  // Any thread: the device type of the loaded layout, and the connection
  // mode of the keyboard (0 wired, 1 and 2 wireless).
  virtual int DeviceType() = 0;
  virtual int ConnectionMode() = 0;
  // The desktop's open and save dialogs; null where there are none.
  virtual platform::FileDialog* Files() = 0;

  // The key filter's table from the active profile, after every change of
  // the assignments or of the active profile; keys held under the old table
  // are let go. Nothing while key reassignment is not running.
  virtual void RebuildKeyTable() = 0;
  // Why key reassignment does not run and the step that mends it, for the
  // key page to show; empty while it runs.
  virtual std::string KeyAssignmentProblem() { return {}; }
  // Where the layout puts a keyboard picture, relative to its page's
  // top-left corner; none when the layout gave no place. The window fills
  // each picture's keys and image from the layout.
  virtual std::optional<tumi::Rect> PictureRect(KeyboardPicture picture) = 0;
  // Queues a device task; a write task shows the busy dialog until the
  // worker is done with it (the call returns then).
  virtual void QueueTask(DeviceTask task) = 0;
  // Any thread: the device worker looks again at the pages' IdlePeriod now
  // rather than when it is next given work. Nothing where no worker runs.
  virtual void WakeWorker() {}
  // Any thread: runs work on the UI thread soon.
  virtual void PostToUi(std::function<void()> work) = 0;
  // Device worker: the keyboard did not take what the write task in hand
  // sent; the user is told once its busy dialog has closed.
  virtual void KeyboardWriteFailed() {}
  // Selects the tab at the position, as a click on it would.
  virtual void SelectPage(int position) = 0;
  // Every page shows the store's state again.
  virtual void RefreshPages() = 0;
  // While the window traces (TESSARO_TRACE), a line on stderr saying what a
  // page shows now, for scripts that follow or time it; nothing otherwise.
  virtual void TraceShown(const std::string& /*what*/) {}
};

}  // namespace tessaro
