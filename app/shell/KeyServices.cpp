#include "app/shell/KeyServices.h"

#include "app/macros/MacroPlayer.h"
#include "app/macros/SoftwareFunctions.h"
#include "app/ui/ProfileBook.h"

namespace tessaro {

KeyServices::KeyServices(platform::InputFacilities facilities, ConfigStore& store,
                         platform::Clock& clock, DeviceWorker& worker,
                         WorkerPlaybackHandoff::PostMessage post)
    : facilities_(std::move(facilities)),
      store_(store),
      clock_(clock),
      device_(*facilities_.device, clock),
      monitor_(*facilities_.filter, device_),
      handoff_(worker, std::move(post)),
      player_(device_, handoff_) {}

KeyServices::~KeyServices() {
  Shutdown();
}

bool KeyServices::InstallDrivers(platform::ProgramRunner& runner, InstallFailureNotice& notice,
                                 const std::string& driver_folder,
                                 std::vector<platform::UsbId> served) {
  DriverInstaller installer(device_, monitor_, runner, notice, driver_folder, std::move(served),
                            facilities_.diagnose);
  if (!installer.InstallDrivers(player_)) {
    problem_ = installer.Problem();
    return false;
  }
  monitor_.StartMonitor();
  return true;
}

void KeyServices::PlayMacro(int macro_id) {
  MacroPlayer(device_, store_, clock_).PlayMacro(macro_id);
}

bool KeyServices::RunSoftwareFunction(int other_data_id, TextClipboard& clipboard,
                                      platform::ProgramRunner& runner,
                                      const std::function<void()>& switched) {
  SoftwareFunctions functions(store_, device_, clipboard, runner, clock_, [&](int32_t profile) {
    if (!ProfileBook(store_).Select(profile)) return false;
    // The rebuild releases what the old table's keys hold on the virtual
    // keyboard, the profile key itself included.
    RebuildKeyTable(store_);
    if (switched) switched();
    return true;
  });
  return functions.RunSoftwareFunction(other_data_id);
}

int KeyServices::ReloadProfiles() {
  ProfileBook(store_).Reload();
  return RebuildKeyTable(store_);
}

void KeyServices::Shutdown() {
  if (shut_down_) return;
  shut_down_ = true;
  monitor_.Shutdown();
}

}  // namespace tessaro
