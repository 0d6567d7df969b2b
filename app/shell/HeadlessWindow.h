#pragma once
// The main window's stand-in while the program runs without one: detection
// and the device tasks run for real on the keyboard link, assigned keys play
// (macros on the device worker, software functions on the loop's thread,
// task 5 loads the profiles and the key table), and what a window would show
// goes to a text stream (stderr for the program).
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "app/device/DeviceDescriptionView.h"
#include "app/lights/NoKeyPicture.h"
#include "app/link/DeviceDetection.h"
#include "app/link/KeyboardCommands.h"
#include "app/shell/MainWindow.h"

namespace tessaro {

class Application;

class HeadlessWindow final : public MainWindow,
                             private DeviceDescriptionView,
                             private DeviceWorkerHost {
 public:
  // `commands` are the program's one set on `link`.
  HeadlessWindow(KeyboardLink& link, KeyboardCommands& commands, std::FILE* out = stderr)
      : link_(link), commands_(commands), out_(out) {}

  // The shell whose key services and loop play what keys stand for; set
  // before its start-up, cleared after its loop ends.
  void AttachShell(Application* shell) { shell_ = shell; }

  DeviceDescriptionView& DescriptionView() override { return *this; }
  DeviceWorkerHost& WorkerHost() override { return *this; }
  void AttachDeviceWorker(DeviceWorker* worker) override;
  KeyPictureTarget& LightPicture() override { return picture_; }
  // Message 1092 runs a key's software function on the loop's thread; no
  // other message has anywhere to go, which is told.
  void PostWindowMessage(int message, int first, int second) override;
  void ShowInstallFailure(const std::string& text) override { Say(text.c_str()); }
  void StoreChanged() override { Say("the store changed"); }
  void ShowStoreNotice(const std::string& text) override { Say(text.c_str()); }
  void OnDeviceChange(const platform::DeviceChange& change) override;

  void ShowWindow() override {
    ++shows;
    Say("asked to show the window");
  }
  void HideWindow() override { Say("window hidden"); }
  void MinimizeWindow() override { Say("window minimised"); }
  void CloseStrayPopups() override {}
  std::optional<int> RunCloseWindowTip() override { return std::nullopt; }
  void SetCloseButtonTip(const std::string&) override {}
  void Destroy() override { Say("exiting"); }

  bool DeviceReadyNow();
  int shows = 0;

 private:
  // DeviceDescriptionView: nothing to draw.
  void AddDevice(const std::string&, int) override {}
  void ShowVersion(const std::string&) override {}
  void ShowNotice(const std::string&) override {}
  void ShowPageTabs(bool, bool, bool) override {}
  void ShowFirmwareButton(bool) override {}
  void SetLightSliderMaxima(int, int) override {}
  void ClearKeys(KeyboardPicture) override {}
  void PlacePicture(KeyboardPicture, const KeyRect&) override {}
  void SetKeyboardImage(KeyboardPicture, const std::string&) override {}
  void SetWidthAndHeight(KeyboardPicture, int, int) override {}
  void AddKeyItem(KeyboardPicture, const KeyItem&) override {}
  void WatchDeviceChanges() override {}

  // DeviceWorkerHost, on the worker thread.
  void DetectAndUpdatePages() override;
  void StartEndpointWatch() override {}
  void CheckSoftwareVersion() override {}
  bool DeviceReady() override { return DeviceReadyNow(); }
  void EnableWindow(bool) override {}
  void RunTask(DeviceTask task) override;
  void WriteTaskFinished(uint64_t) override {}
  void IdleTick() override {}
  void HandleFilterEvent(int macro_id) override;

  void Say(const char* text);
  void RunSoftwareFunction(int other_data_id);

  KeyboardLink& link_;
  KeyboardCommands& commands_;
  std::atomic<Application*> shell_{nullptr};  // read on the worker's thread
  std::FILE* out_;
  std::mutex mutex_;  // the worker writes what the UI thread reads
  DeviceWorker* worker_ = nullptr;
  DetectionResult detection_;
  NoKeyPicture picture_;
};

}  // namespace tessaro
