#include "app/shell/Application.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "app/device/DeviceDescriptionLoader.h"
#include "app/link/DeviceDetection.h"
#include "app/link/KeyboardLink.h"
#include "app/shell/ScriptRequest.h"
#include "app/shell/SoftwareName.h"
#include "uilib/core/ImageLoader.h"

namespace tessaro {

namespace {
// The longest the tray's bus waits for its idle call while it has one due.
constexpr std::chrono::milliseconds kTrayIdlePeriod{250};
// How often a worker waiting for a model's load looks whether it was stopped.
constexpr std::chrono::milliseconds kModelHandoffPoll{50};
}  // namespace

// The window's view of the device description, except that the shell itself
// starts watching device changes when the loader asks for it.
class Application::ShellView final : public DeviceDescriptionView {
 public:
  ShellView(DeviceDescriptionView& window, Application& shell) : window_(window), shell_(shell) {}

  void AddDevice(const std::string& name, int device_type) override {
    window_.AddDevice(name, device_type);
  }
  void ShowVersion(const std::string& text) override { window_.ShowVersion(text); }
  void ShowNotice(const std::string& text) override { window_.ShowNotice(text); }
  void ShowPageTabs(bool key_page, bool macro_page, bool light_page) override {
    window_.ShowPageTabs(key_page, macro_page, light_page);
  }
  void ShowFirmwareButton(bool visible) override { window_.ShowFirmwareButton(visible); }
  void SetLightSliderMaxima(int brightness_max, int speed_max) override {
    window_.SetLightSliderMaxima(brightness_max, speed_max);
  }
  void ClearKeys(KeyboardPicture picture) override { window_.ClearKeys(picture); }
  void PlacePicture(KeyboardPicture picture, const KeyRect& on_page) override {
    window_.PlacePicture(picture, on_page);
  }
  void SetKeyboardImage(KeyboardPicture picture, const std::string& file) override {
    window_.SetKeyboardImage(picture, file);
  }
  void SetWidthAndHeight(KeyboardPicture picture, int width, int height) override {
    window_.SetWidthAndHeight(picture, width, height);
  }
  void AddKeyItem(KeyboardPicture picture, const KeyItem& key) override {
    window_.AddKeyItem(picture, key);
  }
  void WatchDeviceChanges() override { shell_.WatchDeviceChanges(); }

 private:
  DeviceDescriptionView& window_;
  Application& shell_;
};

namespace {

// The program icon as pixels, for notification areas that do not look in the
// program folder; none when the file is missing or no icon-sized picture.
std::vector<platform::TrayPixmap> IconPixmaps(const std::string& path) {
  constexpr int kLargestIcon = 512;
  const std::shared_ptr<tumi::Image> image = tumi::ImageLoader::LoadFile(path);
  if (!image || image->Width() > kLargestIcon || image->Height() > kLargestIcon) return {};
  platform::TrayPixmap pixmap{image->Width(), image->Height(), {}};
  pixmap.argb.reserve(static_cast<size_t>(pixmap.width) * pixmap.height);
  for (int y = 0; y < pixmap.height; ++y) {
    for (int x = 0; x < pixmap.width; ++x) pixmap.argb.push_back(image->PixelAt(x, y));
  }
  return {std::move(pixmap)};
}

}  // namespace

Application::Application(ShellContext context) : context_(context), folders_(context.environment) {}

Application::~Application() {
  Exit();
}

Application::Start Application::StartUp(MainWindow& window, bool hidden) {
  window_ = &window;
  program_folder_ = folders_.ProgramFolder();
  software_name_ = ReadSoftwareName(program_folder_);

  instance_ = context_.facilities.MakeInstanceChannel(folders_.RuntimeFolder(), software_name_);
  switch (instance_->ClaimInstance()) {
    case platform::InstanceChannel::Claim::kOtherRunning:
      if (!instance_->SendToRunning(kShowLine)) {
        std::fprintf(stderr, "tessaro: %s already runs but does not answer\n",
                     software_name_.c_str());
      }
      instance_.reset();
      window_ = nullptr;
      return Start::kOtherInstance;
    case platform::InstanceChannel::Claim::kFailed:
      std::fprintf(stderr, "tessaro: cannot guard against a second instance in %s\n",
                   folders_.RuntimeFolder().c_str());
      break;
    case platform::InstanceChannel::Claim::kFirst:
      break;
  }
  started_ = true;

  settings_ = context_.facilities.MakeSettings(folders_.SettingsFile(software_name_));
  registry_ = std::make_unique<Registry>(*settings_);
  language_ = std::make_unique<Language>(program_folder_, *registry_);
  language_->ChooseAtStart(context_.environment);
  Language::SetProcessLanguage(language_.get());
  close_ = std::make_unique<CloseBehaviour>(*registry_);
  autostart_entry_ =
      std::make_unique<platform::DesktopAutostartEntry>(folders_.AutostartFile(), software_name_);
  autostart_ =
      std::make_unique<Autostart>(*autostart_entry_, context_.environment.ExecutablePath());

  // A folder that cannot be made shows up when the store cannot open its file.
  std::error_code ignored;
  std::filesystem::create_directories(
      std::filesystem::path(folders_.UserDataFolder(software_name_)) / "db", ignored);

  window.OpenWindow(software_name_, program_folder_);
  if (hidden) window.HideWindow();
  context_.loop.Watch(instance_->Fd(), [this] { OnInstanceLines(); });
  context_.loop.Watch(context_.signals.Fd(), [this] { OnSignals(); });
  AddTrayIcon();
  window.SetCloseButtonTip(GetText(close_->CloseButtonTip()));
  LoadDeviceDescription();
  TellOfReplacedStore();
  // The worker exists before it runs: assigned keys hand their macros to it.
  worker_ = std::make_unique<DeviceWorker>(window_->WorkerHost(), context_.clock);
  if (!InstallDrivers()) {
    // Everything but key reassignment still works.
    key_problem_ = keys_->Problem();
    keys_.reset();
    std::fprintf(stderr, "tessaro: key assignments are not active: %s\n", key_problem_.c_str());
  }
  StartScriptCommands();
  StartLightEngines();
  StartDeviceWorker();
  return Start::kRunning;
}

void Application::AddTrayIcon() {
  tray_ = context_.facilities.MakeTray();
  platform::TrayIconData data;
  data.id = "tessaro";
  data.title = software_name_;
  data.tip = CutToUtf16Units(software_name_, kTipUnits);
  data.icon_name = kIconName;
  // The build installs the icon as a small hicolor theme in the program folder.
  data.icon_folder = program_folder_ + "/icons";
  for (const char* size : {"16x16", "32x32", "64x64"}) {
    for (auto& pixmap :
         IconPixmaps(data.icon_folder + "/hicolor/" + size + "/apps/" + kIconName + ".png"))
      data.pixmaps.push_back(std::move(pixmap));
  }
  data.menu = TrayMenu();
  if (!tray_->Add(data)) {
    std::fprintf(stderr, "tessaro: no notification area; closing to the tray minimises\n");
  }
  context_.loop.Watch(tray_->Fd(), [this] { OnTrayEvents(); });
}

std::vector<platform::TrayMenuItem> Application::TrayMenu() const {
  return {{kCommandCloseBehaviour, GetText(kMenuCloseBehaviourText)},
          {kCommandExit, GetText(kMenuExitText)}};
}

void Application::RelabelTray() {
  if (tray_ && !exited_) tray_->SetMenu(TrayMenu());
}

void Application::ResetSoftware() {
  if (!started_ || exited_) return;
  registry_->WriteText(CloseBehaviour::kSetting, "0");
  language_->ResetToSystem(context_.environment);
  if (autostart_) autostart_->Set(false);
  context_.store.DeleteDatabaseFile(folders_.UserDataFolder(software_name_),
                                    description_.keyboard_name);
  // The layout again, which opens (and so makes) the store anew and gives the
  // pictures their keys. It reads the same files into a copy: the worker may
  // be reading the description meanwhile, and what it holds stays true.
  if (view_ && store_opener_) {
    DeviceDescription reloaded = description_;
    DeviceDescriptionLoader loader(reloaded, *view_, *store_opener_, context_.link,
                                   program_folder_);
    loader.LoadLayout(description_.device_type);
  }
}

void Application::LoadDeviceDescription() {
  view_ = std::make_unique<ShellView>(window_->DescriptionView(), *this);
  store_opener_ =
      std::make_unique<ConfigStoreOpener>(context_.store, folders_.UserDataFolder(software_name_));
  DeviceDescriptionLoader loader(description_, *view_, *store_opener_, context_.link,
                                 program_folder_);
  loader.LoadDeviceDescription([this] { return StartModel(); });
}

// The model detection at start will serve, found before its layout loads:
// loading another one first would make that model's store file although it
// is not even plugged in. The worker is not running yet, so the link is free.
int Application::StartModel() {
  const DetectionResult found = DetectDevices(context_.link);
  context_.link.CloseAll();
  return ServedDeviceType(DeviceDescriptionLoader::kServedDeviceType, found,
                          description_.KeyboardTypes());
}

// A settings file that could not be read was kept aside and a new one made:
// the user learns that their settings are back to the defaults, and where
// the old file is.
void Application::TellOfReplacedStore() {
  const std::string kept_as = context_.store.TakeMovedAside();
  if (kept_as.empty()) return;
  std::fprintf(stderr, "tessaro: the settings file could not be read; it was kept as %s\n",
               kept_as.c_str());
  window_->ShowStoreNotice(GetText(kStoreReplacedText) + "\n" + kept_as);
}

bool Application::ServeModel(int device_type) {
  struct Handoff {
    std::mutex mutex;
    std::condition_variable done_signal;
    bool done = false;
    bool abandoned = false;
  };
  const auto handoff = std::make_shared<Handoff>();
  context_.loop.Post([this, handoff, device_type] {
    std::lock_guard lock(handoff->mutex);
    if (handoff->abandoned) return;
    LoadModel(device_type);
    handoff->done = true;
    handoff->done_signal.notify_all();
  });
  // The UI thread may be the one stopping this worker: then the load must
  // not be waited for, and must not run later either.
  std::unique_lock lock(handoff->mutex);
  while (!handoff->done) {
    handoff->done_signal.wait_for(lock, kModelHandoffPoll);
    if (!handoff->done && !(worker_ && worker_->IsRunning())) {
      handoff->abandoned = true;
      return false;
    }
  }
  return true;
}

void Application::LoadModel(int device_type) {
  if (exited_ || !view_ || !store_opener_) return;
  DeviceDescriptionLoader loader(description_, *view_, *store_opener_, context_.link,
                                 program_folder_);
  loader.LoadLayout(device_type);
  // Key assignments come from the model's own store now, and apply to its
  // keyboard only.
  if (keys_) {
    keys_->ServeKeyboards(UsbIds(device_type));
    keys_->RebuildKeyTable(context_.store);
  }
  window_->StoreChanged();
}

void Application::WatchDeviceChanges() {
  if (device_changes_) return;
  device_changes_ = context_.facilities.MakeDeviceChanges();
  context_.loop.Watch(device_changes_->Fd(), [this] { OnDeviceChanges(); });
}

std::vector<platform::UsbId> Application::UsbIds(std::optional<int> device_type) const {
  std::vector<platform::UsbId> ids;
  for (const DeviceEntry& mode : description_.modes) {
    if (device_type && mode.device_type != *device_type) continue;
    const platform::UsbId id{static_cast<uint16_t>(mode.vendor_id),
                             static_cast<uint16_t>(mode.product_id)};
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

// The device rules open the keyboards of every connection mode config.xml
// accepts, so that any of them can be served without installing again; the
// filter takes keys from the served model's only: the assignments shown are
// that model's, and a key typed on the other keyboard must stay its own.
bool Application::InstallDrivers() {
  const std::vector<platform::UsbId> served = UsbIds(std::nullopt);
  keys_ = std::make_unique<KeyServices>(context_.facilities.MakeInput(served), context_.store,
                                        context_.clock, *worker_,
                                        [window = window_](int message, int first, int second) {
                                          window->PostWindowMessage(message, first, second);
                                        });
  keys_->ServeKeyboards(UsbIds(description_.device_type));
  runner_ = context_.facilities.MakeProgramRunner();
  return keys_->InstallDrivers(*runner_, *window_, program_folder_ + "/driver", served);
}

void Application::StartScriptCommands() {
  scripts_ = std::make_unique<ScriptCommands>(ScriptCommands::Context{
      context_.store, context_.link, description_, *window_, [this] { return keys_.get(); },
      [this](DeviceTask task) {
        if (worker_) worker_->Queue(task);
      }});
}

void Application::StartLightEngines() {
  lights_ =
      std::make_unique<LightEngines>(context_.facilities.MakeLightCaptures(), context_.commands,
                                     window_->LightPicture(), context_.clock);
  lights_->SetRefreshPeriod(kLevelRefreshMs);
  lights_->StartLevelCapture();
}

void Application::StartDeviceWorker() {
  window_->AttachDeviceWorker(worker_.get());
  worker_->Start();
  worker_->Queue(DeviceTask::kCheckSoftwareVersion);
  worker_->Queue(DeviceTask::kDetectAtStart);
}

void Application::StopDeviceWorker() {
  if (!worker_) return;
  // Wait for the tick in flight however long it takes (a reset alone takes
  // 1.6 s): tearing down under it would free what it is using.
  while (!worker_->Stop(platform::Milliseconds(1000))) {
  }
  window_->AttachDeviceWorker(nullptr);
  worker_.reset();
}

void Application::Exit(int code) {
  if (!started_ || exited_) return;
  exited_ = true;
  if (window_) window_->BeforeExit();
  scripts_.reset();
  // No new key event reaches the worker; then the worker finishes what it
  // plays; then every key of the virtual keyboard is let go and nothing stays
  // taken from the keyboard.
  if (keys_) keys_->Monitor().StopMonitor();
  StopDeviceWorker();
  if (keys_) keys_->Shutdown();
  if (lights_) lights_->Stop();
  // Nothing of the keyboard stays open or grabbed.
  context_.link.CloseAll();
  if (device_changes_) context_.loop.Unwatch(device_changes_->Fd());
  if (tray_) {
    context_.loop.Unwatch(tray_->Fd());
    tray_->Remove();
  }
  context_.loop.Unwatch(context_.signals.Fd());
  if (instance_) context_.loop.Unwatch(instance_->Fd());
  context_.store.Close();
  if (window_) window_->Destroy();
  if (Language::ProcessLanguage() == language_.get()) Language::SetProcessLanguage(nullptr);
  context_.loop.Quit(code);
}

void Application::OnCloseButton() {
  if (exited_) return;
  const CloseAction action =
      close_->OnCloseButton([this] { return window_->RunCloseWindowTip(); }, TrayPresent());
  switch (action) {
    case CloseAction::kNone:
      break;
    case CloseAction::kHide:
      window_->HideWindow();
      break;
    case CloseAction::kMinimize:
      window_->MinimizeWindow();
      break;
    case CloseAction::kExit:
      Exit();
      break;
  }
}

void Application::OnCloseBehaviourCommand() {
  if (exited_) return;
  window_->CloseStrayPopups();
  window_->RunCloseWindowTip();
  window_->SetCloseButtonTip(GetText(close_->CloseButtonTip()));
}

void Application::OnExitRequest(int message, int parameter) {
  if (message == kExitMessage && parameter == kExitParameter) Exit();
}

void Application::Idle() {
  if (tray_ && !exited_) {
    OnTrayEvents();
  } else {
    context_.loop.SetIdlePeriod(std::nullopt);
  }
}

void Application::OnInstanceLines() {
  for (const platform::InstanceChannel::Line& line : instance_->TakeLines()) {
    if (exited_) return;
    if (line.text == kShowLine) {
      window_->ShowWindow();
    } else if (line.text == kExitLine) {
      OnExitRequest(kExitMessage, kExitParameter);
    } else if (line.text == kDumpLine) {
      window_->DumpControls();
    } else {
      // Every other line is a request of the command line; its sender waits.
      const std::optional<ScriptRequest> request = ScriptRequest::Decode(line.text);
      std::string answer = "error\nnot understood\n";
      if (request && scripts_) answer = scripts_->Answer(request->words);
      if (request && !scripts_) answer = "error\nstill starting, try again\n";
      instance_->Answer(line.peer, answer);
    }
  }
}

void Application::OnSignals() {
  if (!context_.signals.TakeSignals().empty()) Exit();
}

void Application::OnTrayEvents() {
  const std::vector<platform::TrayEvent> events = tray_->Dispatch();
  // The idle call comes back only for what the tray's bus has due without
  // its descriptor waking the loop; otherwise the loop sleeps.
  std::optional<std::chrono::milliseconds> due = tray_->NextDispatch();
  if (due) due = std::min(*due, kTrayIdlePeriod);
  context_.loop.SetIdlePeriod(due);
  for (const platform::TrayEvent& event : events) {
    if (exited_) return;
    if (event.kind == platform::TrayEvent::Kind::kActivate) {
      window_->ShowWindow();
    } else if (event.command == kCommandCloseBehaviour) {
      OnCloseBehaviourCommand();
    } else if (event.command == kCommandExit) {
      Exit();
    }
  }
}

void Application::OnDeviceChanges() {
  for (const platform::DeviceChange& change : device_changes_->TakeChanges()) {
    if (exited_) return;
    window_->OnDeviceChange(change);
  }
}

}  // namespace tessaro
