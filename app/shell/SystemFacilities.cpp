#include "app/shell/SystemFacilities.h"

#include "app/lights/ScreenReducer.h"
#include "app/lights/Visualizer.h"
#include "app/link/KeyboardLink.h"
#include "platform/audio/LoopbackCaptureFactory.h"
#include "platform/hid/SimulatedDeviceChanges.h"
#include "platform/hid/SimulatedKeyboards.h"
#include "platform/hid/SimulatedPlug.h"
#include "platform/hid/UdevDeviceChangeSource.h"
#include "platform/screen/ScreenCaptureFactory.h"
#include "platform/system/SimulationLog.h"
#include "platform/system/SocketInstanceChannel.h"
#include "platform/system/StatusNotifierTray.h"

namespace tessaro {

std::unique_ptr<platform::InstanceChannel> SystemFacilities::MakeInstanceChannel(
    const std::string& runtime_folder, const std::string& software_name) {
  return std::make_unique<platform::SocketInstanceChannel>(runtime_folder, software_name, clock_);
}

std::unique_ptr<platform::SettingsStore> SystemFacilities::MakeSettings(const std::string& path) {
  return std::make_unique<platform::IniSettingsStore>(path);
}

std::unique_ptr<platform::TrayIcon> SystemFacilities::MakeTray() {
  if (simulated_.tray) return std::make_unique<platform::FakeTrayIcon>();
  return std::make_unique<platform::StatusNotifierTray>();
}

std::unique_ptr<platform::DeviceChangeSource> SystemFacilities::MakeDeviceChanges() {
  if (simulated_.keyboard) {
    return std::make_unique<platform::SimulatedDeviceChanges>(
        platform::SimulatedPlug::ForProcess(), platform::SimulatedKeyboards::ModelsOf(environment_),
        &KeyboardLink::SimulatedKeyboardIds);
  }
  return std::make_unique<platform::UdevDeviceChangeSource>();
}

platform::InputFacilities SystemFacilities::MakeInput(std::vector<platform::UsbId> served) {
  if (!simulated_.input) return platform::MakeInputFacilities(std::move(served));
  // A script types on each simulated model's keyboard, the first listed at first.
  std::vector<platform::TypedKeyboard> keyboards;
  if (simulated_.keyboard) {
    for (int model : platform::SimulatedKeyboards::ModelsOf(environment_)) {
      if (const auto ids = KeyboardLink::SimulatedKeyboardIds(model))
        keyboards.push_back({model, {ids->vendor_id, ids->product_id}});
    }
  }
  return platform::MakeSimulatedInputFacilities(
      clock_, std::move(served), platform::SimulationLog::ForProcess(),
      environment_.Get("TESSARO_SIM_KEYS").value_or(""),
      simulated_.keyboard ? &platform::SimulatedPlug::ForProcess() : nullptr, std::move(keyboards));
}

LightEngines::Facilities SystemFacilities::MakeLightCaptures() {
  LightEngines::Facilities captures;
  // The level meter reads 16-bit samples, the music picture floats.
  captures.level_audio = platform::MakeLoopbackCapture(platform::SampleForm::kInt16, environment_,
                                                       clock_, LevelCapture::kFragmentMs);
  // The music picture takes what arrived once a frame: about one packet of
  // one frame's sound.
  captures.music_audio =
      platform::MakeLoopbackCapture(platform::SampleForm::kFloat32, environment_, clock_,
                                    static_cast<int>(Visualizer::kFramePeriod.count()));
  // The screen light reads only the rows its reduction samples: the X server
  // copies those instead of the whole screen thirty times a second.
  captures.screen = platform::MakeScreenCapture(environment_, clock_,
                                                ScreenReducer::kRows * ScreenReducer::kSamples);
  return captures;
}

std::unique_ptr<platform::ProgramRunner> SystemFacilities::MakeProgramRunner() {
  return std::make_unique<platform::SpawnProgramRunner>();
}

}  // namespace tessaro
