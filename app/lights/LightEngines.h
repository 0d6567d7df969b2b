#pragma once
// The light engines of the main window, put together: the level capture (all
// keyboards), the music picture and the screen grid with the key colour
// refresh (first-generation keyboards), and their reports on the keyboard
// link. The main window calls, in this order over a run:
//
//   StartLevelCapture()           initialisation (UI thread)
//   StartVisualizer()             task DetectAtStart (device worker)
//   LoadLayout() / LoadMusicLayer()  task ReloadFromDevice (device worker)
//   ShowMode(), SetMusicParameters(), SetRefreshPeriod()  light page (UI thread)
//   KeepUp(), IdleTick()          every idle tick (device worker)
//   Stop()                        window destroy
#include <atomic>
#include <memory>
#include <optional>

#include "app/lights/KeyColorRefresh.h"
#include "app/lights/KeyboardLightSinks.h"
#include "app/lights/LevelCapture.h"
#include "app/lights/LightKeyLayout.h"
#include "app/lights/LightPageState.h"
#include "app/lights/ScreenGrid.h"
#include "app/lights/ScreenLight.h"
#include "app/lights/Visualizer.h"
#include "platform/audio/LoopbackCapture.h"
#include "platform/screen/ScreenCapture.h"

namespace tessaro {

class LightEngines {
 public:
  struct Facilities {
    std::unique_ptr<platform::LoopbackCapture> level_audio;  // 16-bit
    std::unique_ptr<platform::LoopbackCapture> music_audio;  // float
    std::unique_ptr<platform::ScreenCapture> screen;
  };

  LightEngines(Facilities facilities, KeyboardCommands& commands, KeyPictureTarget& picture,
               platform::Clock& clock);
  ~LightEngines();
  LightEngines(const LightEngines&) = delete;
  LightEngines& operator=(const LightEngines&) = delete;

  void StartLevelCapture() { level_.Start(); }
  void StartVisualizer() { music_.Start(); }

  // The loaded layout: its device type and connection mode, its key matrix.
  void LoadLayout(const LightKeyLayout& layout, int device_type, int connection_mode);
  void LoadMusicLayer(const MusicPatterns& patterns) { music_.LoadLayer(patterns); }

  // What the light page shows: whether it is the current page and the
  // config_func of its light mode. Switches the engines on and off.
  void ShowMode(bool page_shown, int config_func);
  // Music source option, gain (slider position / 50) and colour index.
  void SetMusicParameters(int source_option, float gain, int colour_index);
  void SetMusicPatterns(const MusicPatterns& patterns) { music_.SetPatterns(patterns); }
  void SetRefreshPeriod(int milliseconds) { level_.SetPeriod(milliseconds); }

  // Every idle tick, before IdleTick (device worker): the music picture runs
  // the frames that came due and opens or closes its capture.
  void KeepUp() { music_.KeepUp(); }
  // One frame of key colours, then the music level while the worker polls it
  // (device worker).
  bool IdleTick();
  // The rest before the device worker's next idle tick (device worker):
  // while the key colours stream, what is left of the light page's refresh
  // period since the last frame began, so that frames go out at that period
  // however long one takes to send; else none. The light page hands it on as
  // its IdlePeriod and wakes the worker after ShowMode.
  std::optional<platform::Milliseconds> IdlePeriod() const;
  void Stop();

  const LightPageState& State() const { return state_; }

 private:
  void UpdateEnabled();

  Facilities facilities_;
  platform::Clock& clock_;
  std::atomic<int64_t> frame_started_ms_{0};  // device worker
  std::atomic<bool> has_keys_{false};         // the loaded layout has keys to stream
  LightPageState state_;
  ScreenGrid grid_;
  KeyboardLightSinks sinks_;
  LevelCapture level_;
  Visualizer music_;
  ScreenLight screen_;
  KeyColorRefresh refresh_;
};

}  // namespace tessaro
