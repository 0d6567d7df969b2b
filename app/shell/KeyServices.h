#pragma once
// Key reassignment's running parts for one run: the virtual keyboard that
// plays replacements, the key filter with its monitor thread, the player
// that turns the filter's key events into input, and what the player hands
// on: macros (played on the device worker) and software functions (run on
// the UI thread). Made at start-up and shut down on every way out, so no key
// stays held or grabbed. The window and the run without one share it.
#include <memory>
#include <string>
#include <vector>

#include "app/macros/DriverInstaller.h"
#include "app/macros/FilterMonitor.h"
#include "app/macros/KeyAssignmentPlayer.h"
#include "app/macros/TextClipboard.h"
#include "app/macros/UhidVHidev.h"
#include "app/macros/WorkerPlaybackHandoff.h"
#include "platform/input/InputFacilities.h"
#include "platform/system/ProgramRunner.h"

namespace tessaro {

class KeyServices {
 public:
  // The facilities' virtual device and filter are used for the whole run;
  // software functions of assigned keys go to the window through `post`.
  KeyServices(platform::InputFacilities facilities, ConfigStore& store, platform::Clock& clock,
              DeviceWorker& worker, WorkerPlaybackHandoff::PostMessage post);
  ~KeyServices();
  KeyServices(const KeyServices&) = delete;
  KeyServices& operator=(const KeyServices&) = delete;

  // Makes sure the virtual keyboard can be written, installing the device
  // rules through `runner` when that can help; registers the player with the
  // filter monitor. False after `notice` told the user it still cannot and
  // why (Problem()).
  bool InstallDrivers(platform::ProgramRunner& runner, InstallFailureNotice& notice,
                      const std::string& driver_folder, std::vector<platform::UsbId> served);
  // What is missing for key reassignment and the step that mends it; empty
  // when it runs.
  const std::string& Problem() const { return problem_; }
  // Stops the monitor, releases every key of the virtual keyboard and empties
  // the filter's table. Safe to call more than once.
  void Shutdown();

  // The keyboards the filter takes keys from: the served model's.
  void ServeKeyboards(std::vector<platform::UsbId> ids) {
    facilities_.filter->ServeKeyboards(std::move(ids));
  }
  // The filter's table and the player's rows from the active profile;
  // answers the number of keys in the table.
  int RebuildKeyTable(ConfigStore& store) { return monitor_.RebuildKeyTable(store, player_); }

  // Device worker: a macro id from the filter event queue.
  void PlayMacro(int macro_id);
  // UI thread (message 1092): the software function of a key. A profile
  // switch makes an existing profile active, rebuilds the key table and then
  // calls `switched`; a profile that is gone changes nothing.
  bool RunSoftwareFunction(int other_data_id, TextClipboard& clipboard,
                           platform::ProgramRunner& runner, const std::function<void()>& switched);
  // Task 5 where no key page does it: the profiles (the three defaults in an
  // empty store) and the key table of the active one.
  int ReloadProfiles();

  FilterMonitor& Monitor() { return monitor_; }
  KeyAssignmentPlayer& Player() { return player_; }
  VHidev& VirtualKeyboard() { return device_; }
  platform::StrokeSources& Strokes() { return *facilities_.strokes; }

 private:
  platform::InputFacilities facilities_;
  ConfigStore& store_;
  platform::Clock& clock_;
  UhidVHidev device_;
  FilterMonitor monitor_;
  WorkerPlaybackHandoff handoff_;
  KeyAssignmentPlayer player_;
  std::string problem_;
  bool shut_down_ = false;
};

}  // namespace tessaro
