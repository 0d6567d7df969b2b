#pragma once
// The main window: a borderless 1280 by 720 skinned dialog with a caption
// bar, three system buttons, a vertical tab strip and five pages. It runs
// detection and the device tasks for the device worker (on the worker's
// thread, posting everything that touches controls to the UI thread), shows
// what the device description holds, follows devices coming and going, and
// carries out the shell's close behaviour.
#include <array>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/lights/NoKeyPicture.h"
#include "app/link/DeviceDetection.h"
#include "app/link/KeyboardCommands.h"
#include "app/shell/MainWindow.h"
#include "app/ui/FrameDispatch.h"
#include "app/ui/Page.h"
#include "app/ui/PageHost.h"
#include "app/ui/PageUpdate.h"
#include "app/ui/UiThreadQueue.h"
#include "platform/system/DesktopFileDialog.h"
#include "platform/system/ProgramRunner.h"
#include "uilib/core/MDialog.h"

namespace tumi {
class KeyboardCtrl;
}

namespace tessaro {

class Application;
class SettingsPage;
class WaitDlg;

class KeyboardDlg final : public tumi::MDialog, public MainWindow, public PageHost {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;
  static constexpr int kDialogTimerPeriod = 10;
  // Wakes the UI thread for work the worker posted.
  static constexpr std::uint32_t kMsgRunPosted = 0x7E20;
  // Every label again from the current language file.
  static constexpr std::uint32_t kMsgRelabel = 2022;
  static constexpr int kMinimizeTip = 2;
  static constexpr int kWebsiteTip = 5;
  // Opens web addresses with the desktop's handler.
  static constexpr const char* kOpener = "xdg-open";
  static constexpr const char* kCaptionText = "Norvik  Q700-RGB  GAMING  KEYBOARD";

  // What the frame shows, for the trace and the tests.
  struct Shown {
    int status_text = FrameView::kConnected;
    int selected_position = 0;
    bool tabs_shown = false;
    bool header_shown = true;
    bool page_tabs_visible = false;  // positions 1 to 4
    bool wireless = false;           // the keyboard is connected in mode 1 or 2
    PageHeading heading;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  // `commands` are the program's one set on `link`; `store` is the program's.
  KeyboardDlg(KeyboardLink& link, KeyboardCommands& commands, ConfigStore& store,
              platform::Clock& clock, platform::ProgramRunner* runner);
  ~KeyboardDlg() override;

  // The shell behind the close button and the close-behaviour dialog; null
  // leaves them without effect (tests).
  void AttachShell(Application* shell) { shell_ = shell; }
  // One line on the stream whenever what the frame shows changes.
  void SetTrace(std::FILE* out) { trace_ = out; }

  // MainWindow
  void OpenWindow(const std::string& software_name, const std::string& program_folder) override;
  DeviceDescriptionView& DescriptionView() override;
  DeviceWorkerHost& WorkerHost() override;
  void AttachDeviceWorker(DeviceWorker* worker) override;
  // The light page's picture; nothing is recoloured without the page.
  KeyPictureTarget& LightPicture() override;
  // Any thread.
  void PostWindowMessage(int message, int first, int second) override;
  void OnDeviceChange(const platform::DeviceChange& change) override;
  using tumi::MWindow::ShowWindow;
  void ShowWindow() override;
  void HideWindow() override;
  void MinimizeWindow() override;
  void CloseStrayPopups() override;
  std::optional<int> RunCloseWindowTip() override;
  void SetCloseButtonTip(const std::string& text) override;
  void DumpControls() override;
  void BeforeExit() override;
  void Destroy() override;

  // InstallFailureNotice: the virtual keyboard cannot be made; the key page
  // says why too.
  void ShowInstallFailure(const std::string& text) override;
  static constexpr int kInstallBoxWidth = 640;
  static constexpr int kInstallBoxHeight = 300;
  void StoreChanged() override;
  void ShowStoreNotice(const std::string& text) override;

  // MDialog
  int OnInitDialog() override;
  void InitUI(const tumi::Rect& client) override;
  void UISize(const tumi::Rect& client) override;
  int OnPaint() override;
  long OnMessage(unsigned id, unsigned code, std::uintptr_t wparam, std::intptr_t lparam) override;
  std::intptr_t OnWindowMessage(std::uint32_t message, std::uintptr_t wparam,
                                std::intptr_t lparam) override;

  // Queues a write task and shows the busy dialog until the worker is done
  // with it (or dropped it). UI thread.
  void QueueWriteTask(DeviceTask task);

  // PageHost
  tumi::MDialog& Window() override { return *this; }
  ConfigStore& Store() override { return config_store_; }
  KeyboardCommands& Commands() override { return commands_; }
  platform::Clock& Clock() override { return clock_; }
  Application* Shell() override { return shell_; }
  const DeviceDescription* Description() override;
  KeyServices* Keys() override;
  platform::ProgramRunner* Runner() override { return runner_; }
  int DeviceType() override { return CurrentDeviceType(); }
  int ConnectionMode() override { return link_.GetConnectionMode(); }
  platform::FileDialog* Files() override { return &files_; }
  void RebuildKeyTable() override;
  std::string KeyAssignmentProblem() override;
  std::optional<tumi::Rect> PictureRect(KeyboardPicture picture) override;
  void QueueTask(DeviceTask task) override;
  void WakeWorker() override;
  void PostToUi(std::function<void()> work) override { ui_.Post(std::move(work)); }
  void KeyboardWriteFailed() override { write_failed_ = true; }
  void SelectPage(int position) override { SwitchTab(position); }
  void RefreshPages() override;
  void TraceShown(const std::string& what) override { Trace("%s", what.c_str()); }
  // The page at a tab position (1 to 4); null for home and outside.
  Page* PageAt(int position);
  // The busy dialog while one is up.
  WaitDlg* BusyDialog() { return busy_; }

  // The page update after a detection, on the UI thread.
  void ShowDetection(const DetectionResult& found, const FrameView& view);
  void ShowWaitingStoreNotice();
  // Sets every label again from the current language (message 2022).
  void Relabel();
  // The tab strip's click: the tab at the position becomes the current page.
  void SwitchTab(int position);
  const Shown& Showing() const { return shown_; }
  // The device type of the loaded layout, when no shell tells it (tests).
  void SetDeviceType(int device_type);
  uint32_t MenuFlags() const { return menu_flags_; }

 private:
  class WorkerSide;
  class DescriptionSide;

  void CreateFrameControls();
  void CreateTabStrip();
  void CreatePages();
  std::unique_ptr<Page> MakePage(int position);
  tumi::KeyboardCtrl* Picture(KeyboardPicture picture);
  // The page that handles a notification's route; null for the frame's own.
  Page* PageOfRoute(FrameRoute route);
  void LetPressesThrough();
  void PinSettingsTab(int height);
  void Apply(const Shown& next);
  long OnDeviceChosen();
  void OpenAddress(const std::string& address);
  void RunSoftwareFunction(int other_data_id);
  void OnCloseButton();
  // Worker thread: detection, then the page update.
  void DetectAndUpdatePages();
  // Worker thread (task 4): the model chosen in the device list.
  void ServeChosenDevice();
  void DetectAndServe(std::optional<int> chosen);
  void RunTask(DeviceTask task);
  bool DeviceReady();
  int CurrentDeviceType();
  void Trace(const char* format, ...) __attribute__((format(printf, 2, 3)));

  KeyboardLink& link_;
  KeyboardCommands& commands_;
  ConfigStore& config_store_;
  platform::Clock& clock_;
  platform::ProgramRunner* runner_;
  platform::DesktopFileDialog files_;
  Application* shell_ = nullptr;
  std::FILE* trace_ = nullptr;
  bool painted_ = false;  // the first paint is traced (start-up timing)
  int dumps_ = 0;
  std::unique_ptr<WorkerSide> worker_side_;
  std::unique_ptr<DescriptionSide> description_side_;
  UiThreadQueue ui_;
  NoKeyPicture no_picture_;
  // By tab position; home (0) has none. Made before the window, kept until
  // the window is gone.
  std::array<std::unique_ptr<Page>, 5> pages_;
  // The settings page among them: the layout and the page update show its buttons.
  SettingsPage* settings_page_ = nullptr;
  // Where the layout puts each keyboard picture on its page.
  std::map<KeyboardPicture, tumi::Rect> picture_rects_;

  // Shared by the worker and the UI thread.
  std::mutex mutex_;
  DeviceWorker* worker_ = nullptr;
  DetectionResult detection_;
  // Set by the worker when a write task's reports did not get through.
  std::atomic<bool> write_failed_{false};
  int device_type_ = 0;
  // Chosen in the device list, until task 4 serves it.
  std::optional<int> chosen_type_;

  // UI thread.
  Shown shown_;
  // Owned by the QueueWriteTask call that runs it modally.
  WaitDlg* busy_ = nullptr;
  uint64_t busy_ticket_ = 0;
  int dialog_timer_ = 0;
  uint32_t menu_flags_ = 0x7F;
  bool applying_ = false;
  std::vector<int> listed_types_;
  // Which tab positions the layout uses (home and settings always).
  std::array<bool, 5> layout_tabs_ = {true, true, true, true, true};
  bool reset_button_visible_ = false;
  std::atomic<tumi::WindowId> posted_window_{platform::kNoWindow};
  std::string website_;
  // Why key reassignment does not run, as the user was told; empty while it
  // runs.
  std::string key_problem_;
  // A store notice waiting for the first detection (UI thread).
  std::string store_notice_;
  std::string store_;
};

}  // namespace tessaro
