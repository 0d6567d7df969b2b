#pragma once
// The settings page: a General card (language, autostart, restoring the
// current profile, resetting the software) and an Updates card (the third
// keyboard picture, the firmware and software upgrade buttons). It also runs
// the update tasks on the device worker and the keyboard part of the reset.
//
// Updates are found by tasks 12 and 13, which only mark the upgrade buttons
// and say which version waits; a package is downloaded and started only after
// the user clicked the button and said yes (tasks 14 to 16).
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/ui/Page.h"
#include "app/update/UpdateHost.h"

namespace platform {
class HttpClient;
class ProcessLauncher;
}  // namespace platform

namespace tumi {
class MControl;
class MComboBox;
class CCheckButton;
class UpgradeButton;
class DownloadButton;
}  // namespace tumi

namespace tessaro {

class PageHost;
class Updater;

class SettingsPage final : public Page, public UpdateHost {
 public:
  // Controls of the page (the frame's range 244 to 252).
  enum Control : unsigned {
    kGeneralCard = 244,
    kLanguageLabel = 245,
    kLanguageList = 246,
    kAutostartBox = 247,
    kRestoreButton = 248,
    kResetButton = 249,
    kSoftwareButton = 250,
    kFirmwareButton = 251,
    kPicture = 252,
  };
  // Decoration and read-outs: outside every page's range, they take no clicks.
  enum Extra : unsigned {
    kUpdatesCard = 2441,
    kGeneralTitle,
    kUpdatesTitle,
    kLanguageHint,
    kAutostartHint,
    kRestoreHint,
    kResetHint,
    kFirmwareLabel,
    kFirmwareLine,
    kSoftwareName,
    kSoftwareLine,
    kSoftwareMark,
    kPictureStage,
    kRuleOne,
    kRuleTwo,
    kRuleThree,
    kRuleFour,
    kLogo,
    // Shows the download's progress in place of the software button.
    kDownloadProgress,
  };
  // Texts of the page (KB.DIALOG).
  enum Text : int {
    kTextGeneral = 150,
    kTextLanguage = 151,
    kTextAutostart = 152,
    kTextRestore = 153,
    kTextReset = 156,
    kTextCheckUpdates = 157,
    kTextRestoreQuestion = 165,
    kTextRestoreTitle = 166,
    kTextResetQuestion = 167,
    kTextResetTitle = 168,
    kTextLatest = 175,
    kTextFirmwareQuestion = 176,
    kTextFirmwareAgain = 177,
    kTextUpdates = 178,
    kTextLanguageHint = 179,
    kTextAutostartHint = 180,
    kTextRestoreHint = 181,
    kTextResetHint = 182,
    kTextFirmware = 183,
    kTextUpdateFirmware = 184,
    kTextVersion = 185,
    kTextAvailable = 186,
    kTextUpToDate = 187,
    kTextSoftwareQuestion = 188,
    kTextUpdateFailed = 189,
  };

  explicit SettingsPage(PageHost& host);
  ~SettingsPage() override;

  void Create(tumi::MPanel& page) override;
  void Place(const tumi::Rect& area) override;
  long OnNotify(unsigned id, unsigned code, std::uintptr_t wparam, std::intptr_t lparam) override;
  void Relabel() override;
  void OnShown() override;
  void RunTask(DeviceTask task) override;

  // UpdateHost, on the device worker thread: what the update tasks show.
  void PostDownloadProgress(int value) override;
  void MarkSoftwareUpgrade() override;
  void MarkFirmwareUpgrade() override;
  void RedetectKeyboard() override;
  void ExitForUpdate() override;

  // From the layout: whether it names a firmware version and file.
  void ShowFirmwareButton(bool visible);
  // The page update shows the reset button for second-generation keyboards.
  void ShowResetButton(bool visible);

  // "%s" of a language text replaced by the value, taken as it is.
  static std::string Fill(const std::string& format, const std::string& value);
  // A keyboard's firmware number as it is shown: 0x0103 is "1.03".
  static std::string FirmwareText(uint16_t version);

 private:
  // What the worker learned, shown by the UI thread.
  struct Found {
    std::string software;  // the newer version the server offers, or empty
    std::optional<uint16_t> keyboard_firmware;
    std::optional<uint16_t> latest_firmware;
    bool firmware_newer = false;
  };

  void CreateGeneralCard(tumi::MPanel& page);
  void CreateUpdatesCard(tumi::MPanel& page);
  void ShowLanguage();
  void ShowAutostart();
  void ShowUpdates();
  void OnLanguageChosen();
  void OnAutostart();
  void OnRestore();
  void OnReset();
  void OnSoftwareButton();
  void OnFirmwareButton();
  void ShowProgress(int value);
  void ReportFailedUpdate();

  // Device worker thread.
  Updater* UpdaterOnWorker();
  void ResetKeyboard();
  void PostFound();

  // The page's own controls.
  tumi::MControl* Control(unsigned id) const;

  PageHost& host_;
  tumi::MPanel* page_ = nullptr;
  tumi::MComboBox* language_ = nullptr;
  tumi::CCheckButton* autostart_ = nullptr;
  tumi::UpgradeButton* software_ = nullptr;
  tumi::UpgradeButton* firmware_ = nullptr;
  tumi::DownloadButton* progress_ = nullptr;
  tumi::MControl* reset_ = nullptr;
  bool firmware_visible_ = false;
  bool trace_ = false;

  // Device worker thread only.
  std::unique_ptr<platform::HttpClient> http_;
  std::unique_ptr<platform::ProcessLauncher> launcher_;
  std::unique_ptr<Updater> updater_;

  // Written by the worker, read by the UI thread.
  std::mutex mutex_;
  Found found_;
  // What the UI thread shows (copied from found_ in ShowUpdates).
  Found shown_;
};

}  // namespace tessaro
