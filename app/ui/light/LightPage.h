#pragma once
// The light page: the layout's light modes in a list, the chosen mode on the
// keyboard picture, and exactly the settings the mode's attribute bits ask
// for. Every change is stored at once as the mode's light setting of the light
// profile and, for modes the keyboard runs itself, written by the device
// worker (task 7); painted per-key colours are uploaded by task 8. The music
// and screen modes switch the light engines on while they are shown.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/store/Records.h"
#include "app/ui/Page.h"
#include "app/ui/light/LightEdits.h"
#include "app/ui/light/PictureTarget.h"
#include "platform/system/Clock.h"
#include "uilib/core/Color.h"

namespace tumi {
class MControl;
class MPanel;
class KeyboardCtrl;
}  // namespace tumi

namespace tessaro {

class LightEngines;
class PageHost;

class LightPage final : public Page {
 public:
  // Every light setting belongs to this profile, whatever key profile is active.
  static constexpr int32_t kLightProfile = 1;
  // Custom colour slots: light id 128 holds what the picture paints, 129 to
  // 131 the three slots.
  static constexpr int kSlots = 3;
  // The pause of the music picture's refresh around a music parameter change.
  static constexpr platform::Milliseconds kMusicPause{150};

  explicit LightPage(PageHost& host);

  void Create(tumi::MPanel& page) override;
  void Place(const tumi::Rect& area) override;
  long OnNotify(unsigned id, unsigned code, std::uintptr_t wparam, std::intptr_t lparam) override;
  void Relabel() override;
  void OnShown() override;
  void OnHidden() override;
  void Refresh() override;
  void RunTask(DeviceTask task) override;
  void IdleTick() override;
  std::optional<platform::Milliseconds> IdlePeriod() const override;

  // What the light engines recolour.
  KeyPictureTarget& Picture() { return picture_target_; }
  // The layout's slider maxima (brightness, speed).
  void SetSliderMaxima(int brightness_max, int speed_max);

  // UI thread: the mode list filled from the store and the active mode shown.
  void Load();
  int CurrentMode() const { return mode_; }

 private:
  struct MusicParameters {
    int source = 1;
    float gain = 1.0f;
    int refresh = 33;
    int colour = 0;
  };

  void CreateModeControls(tumi::MPanel& page);
  void CreateColourControls(tumi::MPanel& page);
  void CreateMusicControls(tumi::MPanel& page);
  void CreateAreaControls(tumi::MPanel& page);
  void PlaceSettings(const tumi::Rect& area);

  void FillModeList();
  // False when the selected mode's setting cannot be read: nothing changed.
  bool ShowMode();
  void ShowSections();
  void LoadControls(const LightSetting& setting);
  void LoadCustomColours(int light_id);
  void LoadMusicLayer();
  void UpdateEngines();

  // Reads the current mode's setting, lets `change` edit it, stores it and
  // queues its write; false when the setting could not be read or stored.
  template <typename Change>
  bool Edit(Change change, bool write = true);
  void QueueLightWrite();

  void OnModeChosen();
  void OnSlider(unsigned id);
  void OnDirection(unsigned id);
  void OnPalette(unsigned id, unsigned first);
  void OnColourful();
  void OnColour(uint32_t colour, unsigned from);
  void OnRgbEdit(unsigned id);
  void OnPainted();
  void OnSlotChosen();
  void OnArea(unsigned id);
  void OnMusic(unsigned id);
  void ShowColour(uint32_t colour, unsigned from);
  void TakeMusicParameters();

  bool SecondGeneration() const;
  int DeviceType() const;
  LightEngines* Engines() const;
  std::optional<LightSetting> ReadSetting() const;
  tumi::MControl* Control(unsigned id) const;

  PageHost& host_;
  tumi::MPanel* panel_ = nullptr;
  tumi::KeyboardCtrl* picture_ = nullptr;
  light::PictureTarget picture_target_;
  tumi::Rect area_;

  // UI thread.
  int mode_ = 0;         // list data of the shown mode
  int config_func_ = 0;  // its attribute bits
  bool shown_ = false;
  bool screen_sync_ = false;
  MusicParameters music_;

  // Set when a task 7 is queued and cleared by the worker as it starts that
  // write, which then reads the newest stored setting: while it is set, a
  // further change needs no task of its own.
  std::atomic<bool> write_waiting_{false};
  // The music picture's key colours are refreshed while this is set and the
  // pause after a parameter change is over.
  std::atomic<bool> music_running_{false};
  std::atomic<int64_t> music_resume_at_{0};
  // What the worker needs of the page, set on the UI thread.
  std::atomic<bool> page_shown_{false};
  std::atomic<int> shown_config_func_{0};
  // The chosen custom colour slot (1 to 3); the worker writes it with the setting.
  std::atomic<int> slot_{1};
};

}  // namespace tessaro
