#include "app/shell/HeadlessWindow.h"

#include "app/device/DeviceDescriptionLoader.h"
#include "app/macros/PlaybackHandoff.h"
#include "app/shell/Application.h"
#include "app/shell/DeviceChangeRouter.h"
#include "app/shell/DeviceWorker.h"

namespace tessaro {
namespace {

// Without a display there is no clipboard to paste a text through: a text
// key types nothing rather than pasting what some other clipboard holds.
class NoClipboard final : public TextClipboard {
 public:
  std::optional<std::string> Text() override { return std::nullopt; }
  bool SetText(const std::string&) override { return false; }
  void Clear() override {}
  bool WaitUntilPasted(platform::Milliseconds) override { return false; }
};

}  // namespace

void HeadlessWindow::AttachDeviceWorker(DeviceWorker* worker) {
  std::lock_guard lock(mutex_);
  worker_ = worker;
}

void HeadlessWindow::PostWindowMessage(int message, int first, int second) {
  if (Application* shell = shell_;
      shell && message == PlaybackHandoff::kRunSoftwareFunctionMessage) {
    shell->Loop().Post([this, second] { RunSoftwareFunction(second); });
    return;
  }
  std::lock_guard lock(mutex_);
  std::fprintf(out_, "tessaro: window message %d (%d, %d) has no window to go to\n", message, first,
               second);
}

bool HeadlessWindow::DeviceReadyNow() {
  std::lock_guard lock(mutex_);
  return detection_.present && detection_.opened;
}

void HeadlessWindow::DetectAndUpdatePages() {
  DetectionResult found = DetectDevices(link_);
  // The connected model is served, as in the window; the device list's
  // order decides between two.
  Application* shell = shell_;
  if (shell) {
    const int current = shell->Description().device_type;
    const int served = ServedDeviceType(current, found, shell->Description().KeyboardTypes());
    if (found.present) SelectCommandFamily(link_, served);
    if (served != current && !shell->ServeModel(served)) return;
  } else if (found.present) {
    SelectCommandFamily(link_, DeviceDescriptionLoader::kServedDeviceType);
  }
  commands_.ForgetStreamEnabled();
  std::lock_guard lock(mutex_);
  detection_ = std::move(found);
  if (detection_.present && detection_.opened && worker_) {
    worker_->Queue(DeviceTask::kCheckFirmwareVersion);
    worker_->Queue(DeviceTask::kReloadFromDevice);
  }
  if (out_) {
    std::fprintf(out_, "tessaro: %s\n",
                 detection_.present && detection_.opened ? "keyboard found" : "no keyboard");
  }
}

void HeadlessWindow::RunTask(DeviceTask task) {
  if (task == DeviceTask::kReloadFromDevice) {
    Application* shell = shell_;
    KeyServices* keys = shell ? shell->Keys() : nullptr;
    if (!keys) return;
    const int count = keys->ReloadProfiles();
    std::lock_guard lock(mutex_);
    if (out_) std::fprintf(out_, "tessaro: %d keys assigned in the active profile\n", count);
    return;
  }
  if (task != DeviceTask::kCheckFirmwareVersion) return;
  const std::optional<uint16_t> version = commands_.CheckFirmwareVersion();
  if (out_ && version) std::fprintf(out_, "tessaro: firmware version %04X\n", *version);
}

void HeadlessWindow::HandleFilterEvent(int macro_id) {
  Application* shell = shell_;
  if (KeyServices* keys = shell ? shell->Keys() : nullptr) keys->PlayMacro(macro_id);
}

void HeadlessWindow::RunSoftwareFunction(int other_data_id) {
  Application* shell = shell_;
  KeyServices* keys = shell ? shell->Keys() : nullptr;
  platform::ProgramRunner* runner = shell ? shell->Runner() : nullptr;
  if (!keys || !runner) return;
  NoClipboard clipboard;
  keys->RunSoftwareFunction(other_data_id, clipboard, *runner, [this, shell] {
    std::lock_guard lock(mutex_);
    if (out_) {
      std::fprintf(out_, "tessaro: profile %d is active\n", shell->Store().GetActiveProfile());
    }
  });
}

void HeadlessWindow::OnDeviceChange(const platform::DeviceChange& change) {
  std::lock_guard lock(mutex_);
  std::vector<bool> connected = detection_.connected;
  const std::optional<DeviceTask> task =
      RouteDeviceChange(change, link_.AcceptedModes(), connected);
  detection_.connected = connected;
  if (task && worker_) worker_->Queue(*task);
}

void HeadlessWindow::Say(const char* text) {
  if (out_) std::fprintf(out_, "tessaro: %s\n", text);
}

}  // namespace tessaro
