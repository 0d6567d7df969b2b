#include "app/ui/settings/SettingsPage.h"

#include <cstdio>

#include "app/link/KeyboardCommands.h"
#include "app/link/KeyboardLink.h"
#include "app/shell/Application.h"
#include "app/shell/Language.h"
#include "app/store/ConfigStore.h"
#include "app/ui/CUIMessageBox.h"
#include "app/ui/ControlAccess.h"
#include "app/ui/FrameIds.h"
#include "app/ui/PageHost.h"
#include "app/ui/ProfileBook.h"
#include "app/update/KeyboardFirmwareLink.h"
#include "app/update/UpdateConfig.h"
#include "app/update/Updater.h"
#include "app/update/VersionText.h"
#include "platform/net/MakeHttpClient.h"
#include "platform/system/SpawnProcessLauncher.h"
#include "uilib/controls/CCheckButton.h"
#include "uilib/controls/DownloadButton.h"
#include "uilib/controls/MButton.h"
#include "uilib/controls/MComboBox.h"
#include "uilib/controls/MPanel.h"
#include "uilib/controls/MText.h"
#include "uilib/controls/UpgradeButton.h"
#include "uilib/core/CArea.h"
#include "uilib/core/MControlFont.h"
#include "uilib/core/MDialog.h"
#include "uilib/core/Manager.h"
#include "uilib/core/TextStyle.h"
#include "uilib/keyboard/KeyboardCtrl.h"

namespace tessaro {
namespace {

constexpr const char* kButtonImage = "btn_apply.png";
constexpr int kButtonFrames = 4;
constexpr int kButtonCorner = 10;
constexpr const char* kComboImage = "img_combobox.png";
constexpr int kComboFrames = 4;
constexpr const char* kCheckImage = "btn_checkbox.png";

// The palette of the cards (look/DESIGN.md): panel, stage, hairlines, texts.
constexpr tumi::ColorRef kCardFill = 0x1C150E;
constexpr tumi::Argb kCardFrame = 0xFF30251A;
constexpr tumi::ColorRef kStageFill = 0x221911;
constexpr tumi::Argb kStageFrame = 0xFF33281D;
constexpr tumi::ColorRef kRuleFill = 0x30251A;
constexpr tumi::Argb kTitleColor = 0xFFE8EDF2;
constexpr tumi::Argb kLabelColor = 0xFFD5DCE3;
constexpr tumi::Argb kHintColor = 0xFF7D8996;
constexpr tumi::Argb kMarkColor = 0xFFED801B;

// The languages the list offers, with their names in themselves.
struct Offered {
  int id;
  const char* name;
};
constexpr Offered kLanguages[] = {{Language::kChineseSimplified, "Chinese(简体中文)"},
                                  {Language::kEnglish, "English"},
                                  {Language::kPortugueseBrazil, "Português brasileiro"}};

// A rectangle given in window coordinates of the 1280 by 720 design, moved to
// a page area that may sit elsewhere.
tumi::Rect At(const tumi::Rect& area, int left, int top, int right, int bottom) {
  constexpr int kDesignLeft = 80;
  constexpr int kDesignTop = 50;
  const int dx = area.left - kDesignLeft;
  const int dy = area.top - kDesignTop;
  return {left + dx, top + dy, right + dx, bottom + dy};
}

// The firmware tool's view of the keyboard link that also keeps the version it
// read, so the page can show it.
class RecordingFirmwareLink final : public FirmwareLink {
 public:
  explicit RecordingFirmwareLink(KeyboardLink& link) : link_(link) {}
  std::optional<uint16_t> ReadFirmwareVersion() override {
    read = link_.ReadFirmwareVersion();
    return read;
  }
  void CloseAll() override { link_.CloseAll(); }
  std::optional<uint16_t> read;

 private:
  KeyboardFirmwareLink link_;
};

}  // namespace

SettingsPage::SettingsPage(PageHost& host) : host_(host) {
  if (Application* shell = host_.Shell())
    trace_ = shell->Environment().Get("TESSARO_TRACE").has_value();
}

SettingsPage::~SettingsPage() = default;

std::string SettingsPage::Fill(const std::string& format, const std::string& value) {
  std::string text = format;
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

std::string SettingsPage::FirmwareText(uint16_t version) {
  char text[16];
  std::snprintf(text, sizeof text, "%x.%02x", version >> 8, version & 0xFF);
  return text;
}

tumi::MControl* SettingsPage::Control(unsigned id) const {
  return page_ ? page_->GetControl(id) : nullptr;
}

void SettingsPage::Create(tumi::MPanel& page) {
  page_ = &page;
  CreateGeneralCard(page);
  CreateUpdatesCard(page);
  Relabel();
  ShowLanguage();
  ShowAutostart();
  ShowFirmwareButton(firmware_visible_);
  ShowResetButton(false);
  ShowUpdates();
}

void SettingsPage::CreateGeneralCard(tumi::MPanel& page) {
  const tumi::Rect none;
  auto card = [&](unsigned id, tumi::ColorRef fill, tumi::Argb frame) {
    if (auto* area = dynamic_cast<tumi::CArea*>(page.CreateArea("CArea", id, none))) {
      area->SetTransparent(0, 0, fill);
      area->SetFrame(1, frame);
      area->SetRresponse(0);
    }
  };
  card(kGeneralCard, kCardFill, kCardFrame);
  card(kUpdatesCard, kCardFill, kCardFrame);
  card(kPictureStage, kStageFill, kStageFrame);
  for (unsigned rule : {kRuleOne, kRuleTwo, kRuleThree, kRuleFour}) {
    if (auto* area = dynamic_cast<tumi::CArea*>(page.CreateArea("CArea", rule, none))) {
      area->SetTransparent(0, 0, kRuleFill);
      area->SetRresponse(0);
    }
  }

  auto text = [&](unsigned id, int size, int style, tumi::Argb color, bool multi_line = false) {
    tumi::MControl* control = page.CreateControl("MText", id, none);
    if (auto* t = dynamic_cast<tumi::MText*>(control)) {
      t->SetFont(tumi::Manager::GetFontName(), size, style);
      t->SetTextColor(color);
      t->SetAlignment(tumi::kAlignLeft, tumi::kAlignVCenter);
      t->EnableMultiLine(multi_line ? 1 : 0);
      t->EnableVCenter(1);
    }
    if (control) control->SetRresponse(0);
  };
  text(kGeneralTitle, 15, tumi::kFontBold, kTitleColor);
  text(kUpdatesTitle, 15, tumi::kFontBold, kTitleColor);
  text(kLanguageLabel, 14, tumi::kFontRegular, kLabelColor);
  text(kLanguageHint, 12, tumi::kFontRegular, kHintColor);
  text(kAutostartHint, 12, tumi::kFontRegular, kHintColor);
  text(kRestoreHint, 13, tumi::kFontRegular, kHintColor, true);
  text(kResetHint, 13, tumi::kFontRegular, kHintColor, true);
  text(kFirmwareLabel, 14, tumi::kFontRegular, kLabelColor);
  text(kFirmwareLine, 12, tumi::kFontRegular, kHintColor);
  text(kSoftwareName, 14, tumi::kFontBold, kLabelColor);
  text(kSoftwareLine, 12, tumi::kFontRegular, kHintColor);
  text(kSoftwareMark, 12, tumi::kFontRegular, kMarkColor);

  language_ = dynamic_cast<tumi::MComboBox*>(page.CreateControl("MComboBox", kLanguageList, none));
  if (language_) {
    language_->SetImage(kComboImage, kComboFrames);
    language_->SetShowModeMID(10, 10, 36, 10);
    language_->SetFont(tumi::Manager::GetFontName(), 14, tumi::kFontRegular);
    for (const Offered& offered : kLanguages) language_->AddItem(offered.name, offered.id);
  }
  autostart_ =
      dynamic_cast<tumi::CCheckButton*>(page.CreateControl("CCheckButton", kAutostartBox, none));
  if (autostart_) {
    autostart_->SetImage(kCheckImage);
    autostart_->SetFont(tumi::Manager::GetFontName(), 14, tumi::kFontRegular);
  }
  for (unsigned id : {kRestoreButton, kResetButton}) {
    if (auto* button = dynamic_cast<tumi::MButton*>(page.CreateControl("MButton", id, none))) {
      button->SetImage(kButtonImage, kButtonFrames);
      button->SetFrameSize(kButtonCorner);
      button->SetFont(tumi::Manager::GetFontName(), 14, tumi::kFontBold);
    }
  }
  reset_ = page.GetControl(kResetButton);
}

void SettingsPage::CreateUpdatesCard(tumi::MPanel& page) {
  const tumi::Rect none;
  if (auto* picture =
          dynamic_cast<tumi::KeyboardCtrl*>(page.CreateControl("KeyboardCtrl", kPicture, none))) {
    picture->SetKeyboardCtrlMode(tumi::kKeyboardModePreview);
    // A picture to look at: it takes no clicks and shows no key tips.
    picture->SetRresponse(0);
  }
  SetControlImage(page.CreateControl("MPicture", kLogo, none), "logo\\logo.png");
  if (tumi::MControl* logo = page.GetControl(kLogo)) logo->SetRresponse(0);
  auto upgrade = [&](unsigned id) {
    auto* button =
        dynamic_cast<tumi::UpgradeButton*>(page.CreateControl("UpgradeButton", id, none));
    if (button) {
      button->SetImage(kButtonImage, kButtonFrames);
      button->SetFrameSize(kButtonCorner);
      button->SetFont(tumi::Manager::GetFontName(), 14, tumi::kFontBold);
    }
    return button;
  };
  software_ = upgrade(kSoftwareButton);
  firmware_ = upgrade(kFirmwareButton);
  progress_ = dynamic_cast<tumi::DownloadButton*>(
      page.CreateControl("DownloadButton", kDownloadProgress, none, "", 0));
  if (progress_) {
    progress_->SetImage(kButtonImage, kButtonFrames);
    progress_->SetFont(tumi::Manager::GetFontName(), 14, tumi::kFontBold);
    progress_->SetRresponse(0);
  }
}

void SettingsPage::Place(const tumi::Rect& area) {
  struct Placed {
    unsigned id;
    tumi::Rect rect;  // in the design's window coordinates
  };
  const Placed placed[] = {
      {kGeneralCard, {96, 108, 672, 668}},
      {kUpdatesCard, {688, 108, 1260, 668}},
      {kGeneralTitle, {120, 124, 420, 148}},
      {kLanguageLabel, {120, 190, 420, 212}},
      {kLanguageHint, {120, 213, 420, 233}},
      {kLanguageList, {428, 196, 648, 228}},
      {kRuleOne, {120, 272, 648, 273}},
      {kAutostartBox, {118, 310, 600, 332}},
      {kAutostartHint, {146, 334, 648, 352}},
      {kRuleTwo, {120, 392, 648, 393}},
      {kRestoreHint, {120, 430, 448, 474}},
      {kRestoreButton, {464, 434, 648, 470}},
      {kRuleThree, {120, 512, 648, 513}},
      {kResetHint, {120, 550, 448, 594}},
      {kResetButton, {464, 554, 648, 590}},
      {kUpdatesTitle, {712, 124, 1000, 148}},
      {kPictureStage, {712, 152, 1240, 368}},
      {kFirmwareLabel, {712, 430, 1040, 452}},
      {kFirmwareLine, {712, 453, 1040, 473}},
      {kFirmwareButton, {1056, 434, 1240, 470}},
      {kRuleFour, {712, 512, 1240, 513}},
      {kLogo, {712, 558, 736, 582}},
      {kSoftwareName, {749, 550, 1040, 572}},
      {kSoftwareLine, {749, 573, 830, 593}},
      {kSoftwareMark, {830, 573, 1048, 593}},
      {kSoftwareButton, {1056, 554, 1240, 590}},
      {kDownloadProgress, {1056, 554, 1240, 590}},
      // The picture fits the stage; a larger one is drawn shrunk.
      {kPicture, {728, 160, 1224, 360}},
  };
  for (const Placed& each : placed) {
    if (tumi::MControl* control = Control(each.id)) {
      control->SetRect(At(area, each.rect.left, each.rect.top, each.rect.right, each.rect.bottom));
    }
  }
  // The text clears the chevron's zone at the right of the skin.
  if (language_) {
    const tumi::Rect box = language_->GetRect();
    language_->SetTextRect({10, 0, box.Width() - 40, box.Height()});
  }
}

long SettingsPage::OnNotify(unsigned id, unsigned code, std::uintptr_t, std::intptr_t) {
  if (code != frame::kNotifyClick && !(id == kAutostartBox && code == tumi::kNotifyCheckChanged)) {
    return 0;
  }
  switch (id) {
    case kLanguageList:
      OnLanguageChosen();
      return 1;
    case kAutostartBox:
      OnAutostart();
      return 1;
    case kRestoreButton:
      OnRestore();
      return 1;
    case kResetButton:
      OnReset();
      return 1;
    case kSoftwareButton:
      OnSoftwareButton();
      return 1;
    case kFirmwareButton:
      OnFirmwareButton();
      return 1;
    default:
      return 0;
  }
}

void SettingsPage::Relabel() {
  struct Label {
    unsigned id;
    int text;
  };
  static constexpr Label kLabels[] = {
      {kGeneralTitle, kTextGeneral},        {kUpdatesTitle, kTextUpdates},
      {kLanguageLabel, kTextLanguage},      {kLanguageHint, kTextLanguageHint},
      {kAutostartBox, kTextAutostart},      {kAutostartHint, kTextAutostartHint},
      {kRestoreHint, kTextRestoreHint},     {kRestoreButton, kTextRestore},
      {kResetHint, kTextResetHint},         {kResetButton, kTextReset},
      {kFirmwareLabel, kTextFirmware},      {kFirmwareButton, kTextUpdateFirmware},
      {kSoftwareButton, kTextCheckUpdates},
  };
  for (const Label& label : kLabels) SetControlText(Control(label.id), GetText(label.text));
  ShowUpdates();
}

void SettingsPage::OnShown() {
  // Another program may have added or removed the entry meanwhile.
  ShowAutostart();
}

void SettingsPage::ShowLanguage() {
  const Language* language = Language::ProcessLanguage();
  if (language_ && language) language_->SelectData(language->Id());
}

void SettingsPage::ShowAutostart() {
  Application* shell = host_.Shell();
  if (autostart_ && shell && shell->AutostartSwitch()) {
    autostart_->SetCheck(shell->AutostartSwitch()->IsOn() ? 1 : 0);
  }
}

void SettingsPage::ShowFirmwareButton(bool visible) {
  firmware_visible_ = visible;
  ShowControl(firmware_, visible);
  ShowControl(Control(kFirmwareLabel), visible);
  ShowControl(Control(kFirmwareLine), visible);
}

void SettingsPage::ShowResetButton(bool visible) {
  ShowControl(reset_, visible);
  ShowControl(Control(kResetHint), visible);
  ShowControl(Control(kRuleThree), visible);
}

void SettingsPage::ShowUpdates() {
  {
    std::lock_guard lock(mutex_);
    shown_ = found_;
  }
  const DeviceDescription* description = host_.Description();
  const std::string own = description ? description->software.version : std::string();
  Application* shell = host_.Shell();
  SetControlText(Control(kSoftwareName), shell ? shell->SoftwareName() : std::string());
  SetControlText(Control(kSoftwareLine), Fill(GetText(kTextVersion), own));
  const bool newer = !shown_.software.empty();
  SetControlText(Control(kSoftwareMark),
                 newer ? "\u25CF " + Fill(GetText(kTextAvailable), shown_.software) : "");
  if (software_) software_->SetUpgradeStatus(newer ? 1 : 0);

  std::string firmware;
  if (shown_.keyboard_firmware) {
    firmware = Fill(GetText(kTextVersion), FirmwareText(*shown_.keyboard_firmware)) + "  \u00B7  ";
    firmware += shown_.firmware_newer && shown_.latest_firmware
                    ? Fill(GetText(kTextAvailable), FirmwareText(*shown_.latest_firmware))
                    : GetText(kTextUpToDate);
  }
  SetControlText(Control(kFirmwareLine), firmware);
  if (firmware_) firmware_->SetUpgradeStatus(shown_.firmware_newer ? 1 : 0);
}

void SettingsPage::OnLanguageChosen() {
  Language* language = Language::ProcessLanguage();
  if (!language_ || !language) return;
  const int chosen = static_cast<int>(language_->GetCurData());
  if (!Language::IsOffered(chosen) || chosen == language->Id()) return;
  // Stores the choice and relabels every window, dialog and the tray menu.
  language->SetLanguage(chosen);
}

void SettingsPage::OnAutostart() {
  Application* shell = host_.Shell();
  if (!autostart_ || !shell || !shell->AutostartSwitch()) return;
  shell->AutostartSwitch()->Set(autostart_->GetCheck() != 0);
  // The box shows what is there, not what was asked for.
  ShowAutostart();
}

void SettingsPage::OnRestore() {
  const tumi::WindowId window = host_.Window().GetSafeHwnd();
  if (ShowMessageBox(window, kTextRestoreTitle, kTextRestoreQuestion, 1) != tumi::kResultOK) return;
  ConfigStore& store = host_.Store();
  store.DeleteKeyAssignments(store.GetActiveProfile());
  // Lets go of every key held under the old table.
  host_.RebuildKeyTable();
  host_.RefreshPages();
}

void SettingsPage::OnReset() {
  const tumi::WindowId window = host_.Window().GetSafeHwnd();
  if (ShowMessageBox(window, kTextResetTitle, kTextResetQuestion, 1) != tumi::kResultOK) return;
  Application* shell = host_.Shell();
  if (!shell) return;
  shell->ResetSoftware();
  // The new store's three default profiles, the first one active.
  ProfileBook(host_.Store()).Reload();
  host_.RebuildKeyTable();
  ShowLanguage();
  ShowAutostart();
  host_.RefreshPages();
  host_.QueueTask(DeviceTask::kResetDevice);
  // The keyboard's stored state, profiles and lights again on every page.
  host_.QueueTask(DeviceTask::kReloadFromDevice);
}

void SettingsPage::OnSoftwareButton() {
  const tumi::WindowId window = host_.Window().GetSafeHwnd();
  std::string newer;
  {
    std::lock_guard lock(mutex_);
    newer = found_.software;
  }
  if (newer.empty()) {
    ShowMessageBox(window, kTextCheckUpdates, kTextLatest, 0);
    return;
  }
  const unsigned answer = ShowMessageBox(
      window, CUIMessageBox::Text([] { return GetText(kTextCheckUpdates); }),
      CUIMessageBox::Text([newer] { return Fill(GetText(kTextSoftwareQuestion), newer); }), 1);
  if (answer != tumi::kResultOK) return;
  ShowProgress(0);
  host_.QueueTask(DeviceTask::kDownloadSoftware);
}

void SettingsPage::OnFirmwareButton() {
  const tumi::WindowId window = host_.Window().GetSafeHwnd();
  bool newer = false;
  bool known = false;
  {
    std::lock_guard lock(mutex_);
    newer = found_.firmware_newer;
    known = found_.latest_firmware.has_value();
  }
  const int question = newer ? kTextFirmwareQuestion : kTextFirmwareAgain;
  if (ShowMessageBox(window, kTextCheckUpdates, question, 1) != tumi::kResultOK) return;
  // Without a version from the server the tool that ships with the program runs.
  host_.QueueTask(known ? DeviceTask::kDownloadFirmware : DeviceTask::kRunFirmwareTool);
}

void SettingsPage::ShowProgress(int value) {
  if (progress_) progress_->SetDownloadProcess(value < 0 ? 0 : value);
  ShowControl(progress_, value >= 0);
  ShowControl(software_, value < 0);
  if (trace_ && value >= 0) std::fprintf(stderr, "tessaro: download progress %d\n", value);
}

void SettingsPage::ReportFailedUpdate() {
  ShowProgress(-1);
  ShowUpdates();
  ShowMessageBox(host_.Window().GetSafeHwnd(), kTextCheckUpdates, kTextUpdateFailed, 0);
}

// Device worker thread from here on.

Updater* SettingsPage::UpdaterOnWorker() {
  if (updater_) return updater_.get();
  Application* shell = host_.Shell();
  const DeviceDescription* description = host_.Description();
  if (!shell || !description) return nullptr;
  http_ = platform::MakeHttpClient(shell->Environment().Get("TESSARO_SIMULATE"));
  launcher_ = std::make_unique<platform::SpawnProcessLauncher>();
  updater_ = std::make_unique<Updater>(*http_, *launcher_, *this,
                                       UpdateSourcesFor(*description, shell->UserDataFolder()));
  return updater_.get();
}

void SettingsPage::RunTask(DeviceTask task) {
  switch (task) {
    case DeviceTask::kResetDevice:
      ResetKeyboard();
      return;
    case DeviceTask::kCheckSoftwareVersion:
      if (Updater* updater = UpdaterOnWorker()) updater->CheckSoftwareUpdate();
      return;
    case DeviceTask::kCheckFirmwareVersion:
      if (Updater* updater = UpdaterOnWorker()) {
        RecordingFirmwareLink link(KeyboardLink::Instance());
        updater->CheckFirmwareUpdate(link);
        // The keyboard's version is shown even when the server said nothing.
        if (!link.read) link.ReadFirmwareVersion();
        std::lock_guard lock(mutex_);
        found_.keyboard_firmware = link.read;
        found_.latest_firmware = ParseFirmwareVersion(updater->LatestFirmwareVersion());
      }
      PostFound();
      return;
    case DeviceTask::kDownloadSoftware:
      if (Updater* updater = UpdaterOnWorker()) {
        if (!updater->DownloadSoftwarePackage()) host_.PostToUi([this] { ReportFailedUpdate(); });
      }
      return;
    case DeviceTask::kDownloadFirmware:
    case DeviceTask::kRunFirmwareTool:
      if (Updater* updater = UpdaterOnWorker()) {
        RecordingFirmwareLink link(KeyboardLink::Instance());
        const bool started =
            task == DeviceTask::kDownloadFirmware
                ? updater->DownloadFirmwareTool(link)
                : updater->RunFirmwareTool(
                      link, FirmwareToolPath(*host_.Description(), host_.Shell()->ProgramFolder()));
        if (!started) host_.PostToUi([this] { ReportFailedUpdate(); });
      }
      return;
    default:
      return;
  }
}

void SettingsPage::ResetKeyboard() {
  const DeviceDescription* description = host_.Description();
  if (!description) return;
  KeyboardLink& link = KeyboardLink::Instance();
  if (!host_.Commands().ResetDevice(description->device_type, link.GetConnectionMode())) {
    host_.KeyboardWriteFailed();
  }
}

void SettingsPage::PostFound() {
  host_.PostToUi([this] { ShowUpdates(); });
}

void SettingsPage::PostDownloadProgress(int value) {
  host_.PostToUi([this, value] { ShowProgress(value); });
}

void SettingsPage::MarkSoftwareUpgrade() {
  {
    std::lock_guard lock(mutex_);
    if (updater_) found_.software = updater_->LatestSoftwareVersion();
  }
  PostFound();
}

void SettingsPage::MarkFirmwareUpgrade() {
  {
    std::lock_guard lock(mutex_);
    found_.firmware_newer = true;
  }
  PostFound();
}

void SettingsPage::RedetectKeyboard() {
  host_.PostToUi([this] { host_.QueueTask(DeviceTask::kDeviceArrived); });
}

void SettingsPage::ExitForUpdate() {
  host_.PostToUi([this] {
    if (Application* shell = host_.Shell()) shell->Exit();
  });
}

}  // namespace tessaro
