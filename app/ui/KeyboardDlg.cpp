#include "app/ui/KeyboardDlg.h"

#include <algorithm>
#include <cstdarg>
#include <utility>

#include "app/macros/PlaybackHandoff.h"
#include "app/shell/Application.h"
#include "app/shell/DeviceChangeRouter.h"
#include "app/shell/DeviceWorker.h"
#include "app/shell/Language.h"
#include "app/ui/CUIMessageBox.h"
#include "app/ui/CloseWindowTipDlg.h"
#include "app/ui/ControlAccess.h"
#include "app/ui/FrameDispatch.h"
#include "app/ui/FrameIds.h"
#include "app/ui/FrameLayout.h"
#include "app/ui/RelabelledDialog.h"
#include "app/ui/WaitDlg.h"
#include "app/ui/WindowTextClipboard.h"
#include "app/ui/keys/KeyPage.h"
#include "app/ui/light/LightPage.h"
#include "app/ui/macro/MacroPage.h"
#include "app/ui/settings/SettingsPage.h"
#include "uilib/controls/MPanel.h"
#include "uilib/controls/MTabCtrl.h"
#include "uilib/core/CArea.h"
#include "uilib/core/ControlDump.h"
#include "uilib/core/MControlFont.h"
#include "uilib/core/Manager.h"
#include "uilib/core/TextStyle.h"
#include "uilib/keyboard/BatteryCtrl.h"
#include "uilib/keyboard/CDeviceCtrl.h"
#include "uilib/keyboard/KeyboardCtrl.h"

namespace tessaro {

namespace msg = platform::msg;

namespace {

// "Notice", the title of the notices: the store's, and that a write did not
// reach the keyboard.
constexpr int kNoticeTitle = 366;
constexpr int kKeyboardWriteFailedText = 368;

unsigned PictureControl(KeyboardPicture picture) {
  switch (picture) {
    case KeyboardPicture::kKeyPage:
      return frame::kKeyPicture;
    case KeyboardPicture::kLightPage:
      return frame::kLightPicture;
    case KeyboardPicture::kSettingsPage:
      return frame::kSettingsPicture;
  }
  return 0;
}

}  // namespace

// What the device worker asks of the window, on the worker's thread: the
// window's controls are only touched through posts to the UI thread.
class KeyboardDlg::WorkerSide final : public DeviceWorkerHost {
 public:
  explicit WorkerSide(KeyboardDlg& dlg) : dlg_(dlg) {}

  void DetectAndUpdatePages() override { dlg_.DetectAndUpdatePages(); }
  void ServeChosenDevice() override { dlg_.ServeChosenDevice(); }
  void StartEndpointWatch() override {}
  // Needs no keyboard: the pages' part of task 12 runs before the check for one.
  void CheckSoftwareVersion() override { RunTask(DeviceTask::kCheckSoftwareVersion); }
  bool DeviceReady() override { return dlg_.DeviceReady(); }
  void EnableWindow(bool enable) override {
    KeyboardDlg& dlg = dlg_;
    dlg_.ui_.Post([&dlg, enable] { dlg.EnableWindow(enable); });
  }
  void RunTask(DeviceTask task) override { dlg_.RunTask(task); }
  void WriteTaskFinished(uint64_t ticket) override {
    KeyboardDlg& dlg = dlg_;
    dlg_.ui_.Post([&dlg, ticket] {
      if (dlg.busy_ && dlg.busy_ticket_ == ticket) dlg.busy_->DoOK();
    });
  }
  void IdleTick() override {
    for (auto& page : dlg_.pages_) {
      if (page) page->IdleTick();
    }
  }
  void HandleFilterEvent(int macro_id) override {
    if (KeyServices* keys = dlg_.Keys()) keys->PlayMacro(macro_id);
  }
  // The shortest period any page streams at.
  std::optional<platform::Milliseconds> IdlePeriod() override {
    std::optional<platform::Milliseconds> period;
    for (auto& page : dlg_.pages_) {
      const std::optional<platform::Milliseconds> wanted = page ? page->IdlePeriod() : std::nullopt;
      if (wanted && (!period || *wanted < *period)) period = wanted;
    }
    return period;
  }

 private:
  KeyboardDlg& dlg_;
};

// What loading the device description shows, on the UI thread during start.
class KeyboardDlg::DescriptionSide final : public DeviceDescriptionView {
 public:
  explicit DescriptionSide(KeyboardDlg& dlg) : dlg_(dlg) {}

  void AddDevice(const std::string& name, int device_type) override {
    if (auto* list = dynamic_cast<tumi::CDeviceCtrl*>(dlg_.GetControl(frame::kDeviceList))) {
      list->AddDevice(name, 0, 0, device_type, true);
    }
    dlg_.listed_types_.push_back(device_type);
  }
  void ShowVersion(const std::string& text) override {
    SetControlText(dlg_.GetControl(frame::kVersion), text);
  }
  void ShowNotice(const std::string& text) override {
    SetControlText(dlg_.GetControl(frame::kNotice), text);
  }
  void ShowPageTabs(bool key_page, bool macro_page, bool light_page) override {
    dlg_.layout_tabs_ = {true, key_page, macro_page, light_page, true};
    dlg_.Apply(dlg_.shown_);
  }
  void ShowFirmwareButton(bool visible) override {
    if (dlg_.settings_page_) dlg_.settings_page_->ShowFirmwareButton(visible);
  }
  void SetLightSliderMaxima(int brightness_max, int speed_max) override {
    if (auto* light = dynamic_cast<LightPage*>(dlg_.PageAt(frame::kLightPosition))) {
      light->SetSliderMaxima(brightness_max, speed_max);
    }
  }
  void ClearKeys(KeyboardPicture picture) override {
    if (tumi::KeyboardCtrl* keys = dlg_.Picture(picture)) keys->ClearItem();
  }
  void PlacePicture(KeyboardPicture picture, const KeyRect& on_page) override {
    dlg_.picture_rects_[picture] =
        tumi::Rect{on_page.left, on_page.top, on_page.right, on_page.bottom};
    // The page places its picture where the layout says.
    dlg_.UISize(dlg_.client_);
  }
  void SetKeyboardImage(KeyboardPicture picture, const std::string& file) override {
    if (tumi::KeyboardCtrl* keys = dlg_.Picture(picture)) keys->SetKeyboardImage(file);
  }
  void SetWidthAndHeight(KeyboardPicture picture, int width, int height) override {
    if (tumi::KeyboardCtrl* keys = dlg_.Picture(picture)) keys->SetWidthAndHeight(width, height);
  }
  void AddKeyItem(KeyboardPicture picture, const KeyItem& key) override {
    tumi::KeyboardCtrl* keys = dlg_.Picture(picture);
    if (!keys) return;
    keys->AddKeyItem(key.name, key.description, key.code,
                     tumi::Rect{key.rect.left, key.rect.top, key.rect.right, key.rect.bottom},
                     key.icon);
  }
  void WatchDeviceChanges() override {}

 private:
  KeyboardDlg& dlg_;
};

KeyboardDlg::KeyboardDlg(KeyboardLink& link, KeyboardCommands& commands, ConfigStore& store,
                         platform::Clock& clock, platform::ProgramRunner* runner)
    : link_(link),
      commands_(commands),
      config_store_(store),
      clock_(clock),
      runner_(runner),
      worker_side_(std::make_unique<WorkerSide>(*this)),
      description_side_(std::make_unique<DescriptionSide>(*this)),
      ui_([this] {
        platform::WindowSystem* system = System();
        const tumi::WindowId window = posted_window_.load();
        return system && window != platform::kNoWindow && system->Post(window, kMsgRunPosted);
      }) {}

KeyboardDlg::~KeyboardDlg() {
  Destroy();
}

void KeyboardDlg::OpenWindow(const std::string& software_name, const std::string& program_folder) {
  tumi::Manager::SetDeviceName(software_name);
  tumi::Manager::SetProgramFolder(program_folder);
  if (Create(platform::kNoWindow, software_name, platform::kStyleTopLevel,
             tumi::Rect{0, 0, kWidth, kHeight}) == platform::kNoWindow) {
    return;
  }
  CenterWindow();
  tumi::MWindow::ShowWindow(static_cast<int>(platform::ShowCommand::kShow));
  if (Language* language = shell_ ? shell_->CurrentLanguage() : nullptr) {
    language->SetRelabel([this] { PostMessageW(kMsgRelabel); });
  }
  const tumi::Rect bounds = GetWindowRect();
  Trace("window open, %dx%d at %d,%d", bounds.Width(), bounds.Height(), bounds.left, bounds.top);
}

DeviceDescriptionView& KeyboardDlg::DescriptionView() {
  return *description_side_;
}

DeviceWorkerHost& KeyboardDlg::WorkerHost() {
  return *worker_side_;
}

void KeyboardDlg::AttachDeviceWorker(DeviceWorker* worker) {
  std::lock_guard lock(mutex_);
  worker_ = worker;
}

void KeyboardDlg::PostWindowMessage(int message, int first, int second) {
  platform::WindowSystem* system = System();
  const tumi::WindowId window = posted_window_.load();
  if (system && window != platform::kNoWindow) {
    system->Post(window, static_cast<std::uint32_t>(message), static_cast<std::uintptr_t>(first),
                 second);
  }
}

void KeyboardDlg::SetDeviceType(int device_type) {
  std::lock_guard lock(mutex_);
  device_type_ = device_type;
}

int KeyboardDlg::CurrentDeviceType() {
  // Only the worker has the layout swapped, and it waits meanwhile: the
  // worker reads it freely, and the UI thread is the one that swaps it.
  if (shell_) return shell_->Description().device_type;
  std::lock_guard lock(mutex_);
  return device_type_;
}

int KeyboardDlg::OnInitDialog() {
  MDialog::OnInitDialog();
  posted_window_ = GetSafeHwnd();
  UISize(client_);
  // A press that no control takes drags the window.
  EnableWndDrag(1);
  dialog_timer_ = SetMTimer(kDialogTimerPeriod);
  return 1;
}

void KeyboardDlg::InitUI(const tumi::Rect& /*client*/) {
  CreateFrameControls();
  CreatePages();
  LetPressesThrough();
  Apply(shown_);
}

void KeyboardDlg::CreateFrameControls() {
  const tumi::Rect none;
  auto picture = [&](unsigned id, const char* image) {
    SetControlImage(CreateControl("MPicture", id, none), image);
  };
  auto area = [&](unsigned id, int start_alpha, int end_alpha, tumi::ColorRef color) {
    if (auto* a = dynamic_cast<tumi::CArea*>(CreateArea("CArea", id, none))) {
      a->SetTransparent(start_alpha, end_alpha, color);
    }
  };
  auto text = [&](unsigned id, const std::string& title, tumi::Argb color) {
    tumi::MControl* control = CreateControl("MText", id, none, title);
    if (color != 0) SetControlTextColor(control, color);
    return control;
  };
  auto image_button = [&](unsigned id, const char* image, const std::string& tip) {
    tumi::MControl* button = CreateControl("CImageButton", id, none);
    if (auto* b = dynamic_cast<tumi::MControlFont*>(button)) b->SetImage(image, 4);
    if (button) button->SetTooltip(tip);
  };

  // The borders are a veil over the background: at alpha 50 this fill lands
  // on the skin's teal edge colour.
  constexpr tumi::ColorRef kBorderFill = 0xFFFFA7;
  constexpr int kBorderAlpha = 50;
  picture(frame::kBackground, "main_bkg.png");
  for (unsigned id :
       {frame::kBorderLeft, frame::kBorderRight, frame::kBorderTop, frame::kBorderBottom}) {
    area(id, kBorderAlpha, kBorderAlpha, kBorderFill);
  }
  area(frame::kHeaderArea, 230, 0, 0x1D150E);
  picture(frame::kCaption, "pic_caption.png");
  picture(frame::kLogo, "logo\\logo.png");
  if (auto* caption =
          dynamic_cast<tumi::MControlFont*>(text(frame::kCaptionText, kCaptionText, 0))) {
    caption->SetAlignment(tumi::kAlignCenter, tumi::kAlignVCenter);
    caption->SetFont(tumi::Manager::GetFontName(), 14, tumi::kFontBold);
    caption->SetTextColor(0xFFE8EDF2);
  }
  if (auto* title = dynamic_cast<tumi::MControlFont*>(text(frame::kPageTitle, "", 0))) {
    title->SetVAlignment(tumi::kAlignVCenter);
    title->SetFont(tumi::Manager::GetFontName(), 18, tumi::kFontBold);
    title->SetTextColor(0xFFE8EDF2);
  }
  picture(frame::kPageIcon, "logo\\logo.png");
  if (auto* battery =
          dynamic_cast<tumi::BatteryCtrl*>(CreateControl("BatteryCtrl", frame::kBattery, none))) {
    battery->SetImage("icon\\icon_battery_bkg.png", 1);
    battery->SetFont(tumi::Manager::GetFontName(), 11, tumi::kFontBold);
    battery->SetBatteryIcon("icon\\icon_batteryvalue.png", "icon\\icon_charge.png");
  }
  picture(frame::kConnectionIcon, "icon\\mode_usb.png");
  image_button(frame::kCloseButton, "main_sysbtn_close.png", GetText(CloseBehaviour::kTipHide));
  image_button(frame::kMinimizeButton, "main_sysbtn_min.png", GetText(kMinimizeTip));
  image_button(frame::kWebsiteButton, "main_sysbtn_website.png", GetText(kWebsiteTip));
  for (unsigned page = frame::kHomePage; page <= frame::kSettingsPage; ++page) {
    CreateControl("MTabLayout", page, none, "", 0);
  }
  if (auto* rail = dynamic_cast<tumi::CArea*>(CreateArea("CArea", frame::kTabBacking, none))) {
    rail->SetTransparent(0, 0, 0x150F0A);
    rail->SetFrame(1, 0xFF151E27);
  }
  CreateTabStrip();
  if (auto* status = dynamic_cast<tumi::MControlFont*>(
          text(frame::kStatusText, GetText(FrameView::kConnected), 0xFFFF0000))) {
    status->SetAlignment(tumi::kAlignCenter, tumi::kAlignVCenter);
    status->SetFont(tumi::Manager::GetFontName(), 16, tumi::kFontBold);
  }
  if (auto* list = dynamic_cast<tumi::MControlFont*>(
          CreateControl("CDeviceCtrl", frame::kDeviceList, none))) {
    list->SetImage("img_device_state.png", 2);
  }
  for (unsigned id : {frame::kVersion, frame::kNotice}) {
    if (auto* line = dynamic_cast<tumi::MControlFont*>(text(id, "", 0xFF969696))) {
      line->SetVAlignment(tumi::kAlignVCenter);
      line->SetFontWidth(12);
    }
  }
  if (auto* notice = dynamic_cast<tumi::MControlFont*>(GetControl(frame::kNotice))) {
    notice->SetAlignment(tumi::kAlignCenter, tumi::kAlignVCenter);
  }
}

void KeyboardDlg::CreateTabStrip() {
  auto* strip =
      dynamic_cast<tumi::MTabCtrl*>(CreateControl("MTabCtrl", frame::kTabStrip, {}, "", 0));
  if (!strip) return;
  constexpr int kTabSize = 80;
  constexpr int kIconFrames = 4;
  strip->SetTextColor(0xFFADADAD);
  strip->SetTabCtrlWidth(kTabSize);
  strip->SetTabCtrlHeight(kTabSize);
  strip->SetLeftRightPading(0, kTabSize);
  strip->SetTopBottomPading(0, 400);
  strip->SetTabType(tumi::MTabCtrl::kVertical);
  for (int position = 0; position < frame::kTabCount; ++position) {
    const TabInfo* tab = TabAt(position);
    strip->InsertItem(static_cast<unsigned>(tab->tab_id), GetText(tab->title), tab->tab_icon,
                      GetControl(tab->page), kIconFrames, 0);
  }
}

void KeyboardDlg::LetPressesThrough() {
  // Decoration takes no presses: a press on it drags the window.
  for (unsigned id :
       {frame::kBackground, frame::kBorderLeft, frame::kBorderRight, frame::kBorderTop,
        frame::kBorderBottom, frame::kHeaderArea, frame::kCaption, frame::kLogo,
        frame::kCaptionText, frame::kPageTitle, frame::kPageIcon, frame::kConnectionIcon,
        frame::kBattery, frame::kTabBacking, frame::kStatusText, frame::kNotice, frame::kVersion}) {
    if (tumi::MControl* control = GetControl(id)) control->SetRresponse(0);
  }
}

void KeyboardDlg::CreatePages() {
  for (int position = 1; position < frame::kTabCount; ++position) {
    auto* panel = dynamic_cast<tumi::MPanel*>(GetControl(TabAt(position)->page));
    if (!panel) continue;
    pages_[position] = MakePage(position);
    if (pages_[position]) pages_[position]->Create(*panel);
  }
}

std::unique_ptr<Page> KeyboardDlg::MakePage(int position) {
  switch (position) {
    case frame::kSettingsPosition: {
      auto page = std::make_unique<SettingsPage>(*this);
      settings_page_ = page.get();
      return page;
    }
    case frame::kKeyPosition:
      return std::make_unique<KeyPage>(*this);
    case frame::kMacroPosition:
      return std::make_unique<MacroPage>(*this);
    case frame::kLightPosition:
      return std::make_unique<LightPage>(*this);
    default:
      return nullptr;
  }
}

KeyPictureTarget& KeyboardDlg::LightPicture() {
  if (auto* light = dynamic_cast<LightPage*>(PageAt(frame::kLightPosition))) {
    return light->Picture();
  }
  return no_picture_;
}

Page* KeyboardDlg::PageAt(int position) {
  if (position < 1 || position >= frame::kTabCount) return nullptr;
  return pages_[position].get();
}

Page* KeyboardDlg::PageOfRoute(FrameRoute route) {
  switch (route) {
    case FrameRoute::kKeyPage:
      return PageAt(frame::kKeyPosition);
    case FrameRoute::kMacroPage:
      return PageAt(frame::kMacroPosition);
    case FrameRoute::kLightPage:
      return PageAt(frame::kLightPosition);
    case FrameRoute::kSettingsPage:
      return PageAt(frame::kSettingsPosition);
    default:
      return nullptr;
  }
}

void KeyboardDlg::RefreshPages() {
  for (auto& page : pages_) {
    if (page) page->Refresh();
  }
}

void KeyboardDlg::UISize(const tumi::Rect& client) {
  for (const ControlPlace& place : FrameLayout(client.Width(), client.Height())) {
    if (tumi::MControl* control = GetControl(place.id)) control->SetRect(place.rect);
  }
  for (int position = 1; position < frame::kTabCount; ++position) {
    tumi::MControl* panel = GetControl(TabAt(position)->page);
    if (panel && pages_[position]) pages_[position]->Place(panel->GetRect());
  }
  if (auto* strip = dynamic_cast<tumi::MTabCtrl*>(GetControl(frame::kTabStrip))) {
    strip->RefreshItems();
    PinSettingsTab(client.Height());
  }
}

void KeyboardDlg::PinSettingsTab(int height) {
  auto* strip = dynamic_cast<tumi::MTabCtrl*>(GetControl(frame::kTabStrip));
  if (!strip) return;
  if (tumi::TabItemInfo* settings = strip->GetItemInfo(frame::kSettingsPosition)) {
    const TabSpan span = PinnedSettingsTab(height);
    settings->rect.top = span.top;
    settings->rect.bottom = span.bottom;
  }
}

void KeyboardDlg::Apply(const Shown& next) {
  if (auto* strip = dynamic_cast<tumi::MTabCtrl*>(GetControl(frame::kTabStrip))) {
    // Our own selection comes back as the strip's notification: not a click.
    applying_ = true;
    for (int position = 1; position < frame::kTabCount; ++position) {
      const bool visible = next.page_tabs_visible && layout_tabs_[position];
      if ((strip->GetItemVisible(position) != 0) != visible) {
        strip->SetItemVisible(position, visible ? 1 : 0);
        if (position == frame::kSettingsPosition && visible) PinSettingsTab(client_.Height());
      }
    }
    strip->SetSelectItem(next.selected_position);
    applying_ = false;
  }
  ShowControl(GetControl(frame::kTabStrip), next.tabs_shown);
  ShowControl(GetControl(frame::kTabBacking), next.tabs_shown);
  ShowControl(GetControl(frame::kHeaderArea), next.header_shown);
  SetControlText(GetControl(frame::kStatusText), GetText(next.status_text));
  SetControlText(GetControl(frame::kPageTitle),
                 next.heading.title != 0 ? GetText(next.heading.title) : std::string());
  tumi::MControl* icon = GetControl(frame::kPageIcon);
  if (!next.heading.icon.empty()) SetControlImage(icon, next.heading.icon);
  ShowControl(icon, !next.heading.icon.empty());

  // The home content belongs to the home page; the other pages cover it.
  const bool home = next.selected_position == frame::kHomePosition;
  ShowControl(GetControl(frame::kStatusText), home);
  ShowControl(GetControl(frame::kDeviceList), home);
  // The strip shows the selected page whether or not it is shown itself.
  const TabInfo* selected = TabAt(next.selected_position);
  for (int position = 0; position < frame::kTabCount; ++position) {
    const unsigned page = TabAt(position)->page;
    ShowControl(GetControl(page), next.tabs_shown && selected && selected->page == page);
  }
  const bool connected = next.status_text == FrameView::kConnected;
  ShowControl(GetControl(frame::kConnectionIcon), connected && !next.wireless);
  ShowControl(GetControl(frame::kBattery), connected && next.wireless);

  const bool changed = !(next == shown_);
  const bool left_page =
      next.selected_position != shown_.selected_position || (shown_.tabs_shown && !next.tabs_shown);
  const int previous = shown_.selected_position;
  shown_ = next;
  if (left_page) {
    if (Page* page = PageAt(previous)) page->OnHidden();
  }
  if (changed) {
    Trace("window shows status T%d, tab %d, tabs %s", shown_.status_text, shown_.selected_position,
          shown_.tabs_shown ? "shown" : "hidden");
  }
}

void KeyboardDlg::Relabel() {
  if (auto* strip = dynamic_cast<tumi::MTabCtrl*>(GetControl(frame::kTabStrip))) {
    for (int position = 0; position < frame::kTabCount; ++position) {
      strip->SetItemText(position, GetText(TabAt(position)->title));
    }
  }
  for (auto& page : pages_) {
    if (page) page->Relabel();
  }
  if (tumi::MControl* minimize = GetControl(frame::kMinimizeButton)) {
    minimize->SetTooltip(GetText(kMinimizeTip));
  }
  if (tumi::MControl* website = GetControl(frame::kWebsiteButton)) {
    website->SetTooltip(GetText(kWebsiteTip));
  }
  if (Registry* settings = shell_ ? shell_->Settings() : nullptr) {
    SetCloseButtonTip(GetText(CloseBehaviour(*settings).CloseButtonTip()));
  }
  // Whatever else is open: message boxes, the close-behaviour dialog, the tray menu.
  RelabelledDialog::RelabelAll();
  if (shell_) shell_->RelabelTray();
  // The status line and the page heading come from what the frame shows.
  Apply(shown_);
}

void KeyboardDlg::SwitchTab(int position) {
  const TabInfo* tab = TabAt(position);
  if (!tab) return;
  Shown next = shown_;
  next.selected_position = position;
  if (tab->tab_id == 0) next.tabs_shown = false;
  next.heading = tab->heading;
  Apply(next);
  if (Page* page = PageAt(position)) page->OnShown();
}

void KeyboardDlg::ShowDetection(const DetectionResult& found, const FrameView& view) {
  CloseStrayPopups();
  if (auto* list = dynamic_cast<tumi::CDeviceCtrl*>(GetControl(frame::kDeviceList))) {
    list->ResetAllState();
    // The models stay listed; the ones found show as connected.
    for (int type : listed_types_) list->SetDeviceState(type, tumi::DeviceListItem::kListed);
    for (int type : found.connected_types) {
      list->SetDeviceState(type, tumi::DeviceListItem::kConnected);
    }
  }
  Shown next = shown_;
  next.wireless = view.connection_mode == 1 || view.connection_mode == 2;
  next.status_text = view.status_text;
  next.selected_position = view.selected_position;
  next.tabs_shown = view.tabs_shown;
  if (view.header_shown) next.header_shown = *view.header_shown;
  if (view.page_tabs_visible) next.page_tabs_visible = *view.page_tabs_visible;
  next.heading = view.heading;
  if (view.menu_flags) menu_flags_ = *view.menu_flags;
  if (view.reset_button_visible) reset_button_visible_ = true;
  if (settings_page_) settings_page_->ShowResetButton(reset_button_visible_);
  Apply(next);
  ShowWaitingStoreNotice();
}

long KeyboardDlg::OnDeviceChosen() {
  Shown next = shown_;
  next.tabs_shown = true;
  next.header_shown = true;
  next.selected_position = frame::kKeyPosition;
  next.heading = TabAt(frame::kKeyPosition)->heading;
  Apply(next);
  auto* list = dynamic_cast<tumi::CDeviceCtrl*>(GetControl(frame::kDeviceList));
  const int chosen = list ? list->GetCurDeviceType() : 0;
  if (chosen == 0) return 0;
  if (chosen == CurrentDeviceType()) return 1;
  // The worker loads the chosen model when it is connected (task 4).
  DeviceWorker* worker = nullptr;
  {
    std::lock_guard lock(mutex_);
    worker = worker_;
    chosen_type_ = chosen;
  }
  if (worker) worker->Queue(DeviceTask::kDeviceChosen);
  return 1;
}

long KeyboardDlg::OnMessage(unsigned id, unsigned code, std::uintptr_t wparam,
                            std::intptr_t lparam) {
  const FrameRoute route = RouteNotification(id, code);
  switch (route) {
    case FrameRoute::kUnhandled:
      return 0;
    case FrameRoute::kTabSwitch:
      if (!applying_) SwitchTab(static_cast<int>(wparam));
      return 1;
    case FrameRoute::kDeviceChosen:
      return OnDeviceChosen();
    case FrameRoute::kCloseButton:
      // After the click's dispatch: the close may end the program and take
      // the window, and its button, with it.
      ui_.Post([this] { OnCloseButton(); });
      return 1;
    case FrameRoute::kMinimize:
      OnMinimize();
      return 1;
    case FrameRoute::kWebsite:
      OpenAddress(shell_ ? shell_->Description().software.website_url : std::string());
      return 1;
    case FrameRoute::kStore:
      OpenAddress(shell_ ? shell_->Description().software.store_url : std::string());
      return 1;
    case FrameRoute::kAccepted:
      return 1;
    case FrameRoute::kKeyPage:
    case FrameRoute::kLightPage:
    case FrameRoute::kMacroPage:
    case FrameRoute::kSettingsPage: {
      Page* page = PageOfRoute(route);
      return page ? page->OnNotify(id, code, wparam, lparam) : 0;
    }
  }
  return 0;
}

std::intptr_t KeyboardDlg::OnWindowMessage(std::uint32_t message, std::uintptr_t wparam,
                                           std::intptr_t lparam) {
  if (message == kMsgRunPosted) {
    ui_.RunAll();
    return 1;
  }
  if (message == kMsgRelabel) {
    Relabel();
    return 1;
  }
  if (message == PlaybackHandoff::kRunSoftwareFunctionMessage) {
    RunSoftwareFunction(static_cast<int>(lparam));
    return 1;
  }
  if (message == Application::kExitMessage) {
    // Any program may ask us to exit; the shell checks the parameter.
    ui_.Post([this, wparam] {
      if (shell_) shell_->OnExitRequest(Application::kExitMessage, static_cast<int>(wparam));
    });
    return 1;
  }
  for (auto& page : pages_) {
    if (page && page->OnWindowMessage(message, wparam, lparam)) return 1;
  }
  if (message == msg::kSysCommand && wparam == msg::kScClose) {
    // The desktop's close button (or its shortcut) does what ours does.
    ui_.Post([this] { OnCloseButton(); });
    return 1;
  }
  return MDialog::OnWindowMessage(message, wparam, lparam);
}

// A key's program, web page, text or profile switch. A profile switch shows
// the new profile on the pages as a click on it in the list would.
void KeyboardDlg::RunSoftwareFunction(int other_data_id) {
  KeyServices* keys = Keys();
  platform::WindowSystem* system = System();
  if (!keys || !runner_ || !system) return;
  WindowTextClipboard clipboard(*system);
  keys->RunSoftwareFunction(other_data_id, clipboard, *runner_, [this] { RefreshPages(); });
}

void KeyboardDlg::OnCloseButton() {
  if (shell_) shell_->OnCloseButton();
}

void KeyboardDlg::OpenAddress(const std::string& address) {
  if (runner_ && !address.empty()) runner_->Spawn(kOpener, {address});
}

void KeyboardDlg::ShowWindow() {
  Trace("asked to show the window");
  tumi::MWindow::ShowWindow(static_cast<int>(platform::ShowCommand::kShowNormal));
  BringToTop();
}

void KeyboardDlg::HideWindow() {
  tumi::MWindow::ShowWindow(static_cast<int>(platform::ShowCommand::kHide));
  Trace("window hidden");
}

void KeyboardDlg::MinimizeWindow() {
  tumi::MWindow::ShowWindow(static_cast<int>(platform::ShowCommand::kMinimize));
}

void KeyboardDlg::CloseStrayPopups() {
  platform::WindowSystem* system = System();
  if (!system) return;
  struct Popup {
    const char* title;
    std::uintptr_t close_parameter;  // the close result of a modal dialog
  };
  // A message box closed this way ends with Cancel, never with a yes.
  static constexpr Popup kClosed[] = {{"CloseWindowTipDlg", 0},
                                      {"CustomKeyDlg", 0},
                                      {"MessageBox", tumi::kResultCancel},
                                      {"WaitDlg", 0},
                                      {"Menu Window", 0}};
  static constexpr const char* kHidden[] = {"KeyboardTip Window", "ComboWnd"};
  for (platform::WindowId window : system->AllWindows()) {
    if (window == GetSafeHwnd()) continue;
    const std::string title = system->Title(window);
    for (const Popup& popup : kClosed) {
      if (title == popup.title) system->Post(window, msg::kClose, popup.close_parameter);
    }
    for (const char* hidden : kHidden) {
      if (title == hidden) system->Show(window, platform::ShowCommand::kHide);
    }
  }
}

void KeyboardDlg::ShowInstallFailure(const std::string& text) {
  std::string flat = text;
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  Trace("key assignments not active: %s", flat.c_str());
  key_problem_ = text;
  RefreshPages();
  ShowMessageBox(GetSafeHwnd(), GetText(DriverInstaller::kTitleText), text, 0, kInstallBoxWidth,
                 kInstallBoxHeight);
}

// Shown once the first detection has set up the window: a detection closes
// every box that is open.
void KeyboardDlg::ShowStoreNotice(const std::string& text) {
  store_notice_ = text;
}

// Wide enough for the path the text names.
void KeyboardDlg::ShowWaitingStoreNotice() {
  if (store_notice_.empty()) return;
  ui_.Post([this, text = std::exchange(store_notice_, {})] {
    ShowMessageBox(GetSafeHwnd(), GetText(kNoticeTitle), text, 0, kInstallBoxWidth,
                   kInstallBoxHeight);
  });
}

void KeyboardDlg::StoreChanged() {
  Trace("the store changed");
  RefreshPages();
}

std::optional<int> KeyboardDlg::RunCloseWindowTip() {
  Registry* settings = shell_ ? shell_->Settings() : nullptr;
  if (!settings) return std::nullopt;
  return tessaro::RunCloseWindowTip(GetSafeHwnd(), *settings);
}

void KeyboardDlg::SetCloseButtonTip(const std::string& text) {
  if (tumi::MControl* close = GetControl(frame::kCloseButton)) close->SetTooltip(text);
}

void KeyboardDlg::DumpControls() {
  if (!trace_) return;
  const int dump = ++dumps_;
  std::fprintf(trace_, "tessaro: dump %d begin\n", dump);
  tumi::DumpWindows(trace_, "tessaro:");
  std::fprintf(trace_, "tessaro: dump %d end\n", dump);
  std::fflush(trace_);
}

void KeyboardDlg::BeforeExit() {
  for (auto& page : pages_) {
    if (page) page->BeforeExit();
  }
}

void KeyboardDlg::Destroy() {
  if (shell_ && GetSafeHwnd() != platform::kNoWindow) {
    Trace("window closed, tray icon %s", shell_->TrayPresent() ? "still there" : "removed");
  }
  if (busy_) busy_->DestroyWindow();
  posted_window_ = platform::kNoWindow;
  if (dialog_timer_ != 0) {
    KillMTimer(dialog_timer_);
    dialog_timer_ = 0;
  }
  DestroyWindow();
}

tumi::KeyboardCtrl* KeyboardDlg::Picture(KeyboardPicture picture) {
  return dynamic_cast<tumi::KeyboardCtrl*>(GetControl(PictureControl(picture)));
}

std::optional<tumi::Rect> KeyboardDlg::PictureRect(KeyboardPicture picture) {
  const auto it = picture_rects_.find(picture);
  if (it == picture_rects_.end()) return std::nullopt;
  return it->second;
}

const DeviceDescription* KeyboardDlg::Description() {
  return shell_ ? &shell_->Description() : nullptr;
}

KeyServices* KeyboardDlg::Keys() {
  return shell_ ? shell_->Keys() : nullptr;
}

std::string KeyboardDlg::KeyAssignmentProblem() {
  return key_problem_;
}

void KeyboardDlg::RebuildKeyTable() {
  if (KeyServices* keys = Keys()) keys->RebuildKeyTable(config_store_);
}

void KeyboardDlg::QueueTask(DeviceTask task) {
  if (IsWriteTask(task)) {
    QueueWriteTask(task);
    return;
  }
  std::lock_guard lock(mutex_);
  if (worker_) worker_->Queue(task);
}

void KeyboardDlg::WakeWorker() {
  std::lock_guard lock(mutex_);
  if (worker_) worker_->Wake();
}

void KeyboardDlg::QueueWriteTask(DeviceTask task) {
  DeviceWorker* worker = nullptr;
  {
    std::lock_guard lock(mutex_);
    worker = worker_;
  }
  if (!worker) return;
  write_failed_ = false;
  const uint64_t ticket = worker->Queue(task);
  // A busy dialog still up belongs to an earlier task; its own call frees it.
  if (busy_) busy_->DestroyWindow();
  WaitDlg dialog;
  busy_ = &dialog;
  busy_ticket_ = ticket;
  dialog.CreateOver(GetSafeHwnd());
  // The worker may have finished before the dialog existed.
  if (worker->IsFinished(ticket)) dialog.DoOK();
  dialog.ShowModal(static_cast<int>(platform::ShowCommand::kShow));
  if (busy_ == &dialog) busy_ = nullptr;
  // The window and the store hold the change; the keyboard does not (pulled
  // out meanwhile, or a failing link). Only the user can mend that.
  if (write_failed_.exchange(false)) {
    ShowMessageBox(GetSafeHwnd(), kNoticeTitle, kKeyboardWriteFailedText, 0);
  }
}

void KeyboardDlg::OnDeviceChange(const platform::DeviceChange& change) {
  DeviceWorker* worker = nullptr;
  std::optional<DeviceTask> task;
  {
    std::lock_guard lock(mutex_);
    task = RouteDeviceChange(change, link_.AcceptedModes(), detection_.connected);
    worker = worker_;
  }
  if (task && worker) worker->Queue(*task);
}

bool KeyboardDlg::DeviceReady() {
  std::lock_guard lock(mutex_);
  return detection_.present && detection_.opened;
}

void KeyboardDlg::DetectAndUpdatePages() {
  DetectAndServe(std::nullopt);
}

void KeyboardDlg::ServeChosenDevice() {
  std::optional<int> chosen;
  {
    std::lock_guard lock(mutex_);
    chosen = std::exchange(chosen_type_, std::nullopt);
  }
  if (chosen) DetectAndServe(chosen);
}

// The model served is the one chosen when it is connected, else the one
// served now while it stays connected, else the first connected one of the
// device list; its layout and store are swapped in before the page update.
void KeyboardDlg::DetectAndServe(std::optional<int> chosen) {
  DetectionResult found = DetectDevices(link_);
  // Keyboards opened anew have not been told to take streamed colours yet.
  commands_.ForgetStreamEnabled();
  const int current = CurrentDeviceType();
  const std::vector<int> models =
      shell_ ? shell_->Description().KeyboardTypes() : std::vector<int>{};
  const int preferred = chosen && IsConnected(found, *chosen) ? *chosen : current;
  const int served = ServedDeviceType(preferred, found, models);
  DetectionState state{found.present, found.opened, served, 0};
  if (found.present) state.connection_mode = SelectCommandFamily(link_, served);
  if (served != current) {
    Trace("serving device type %d", served);
    if (shell_) {
      if (!shell_->ServeModel(served)) return;
    } else {
      SetDeviceType(served);
    }
  }
  const FrameView view = UpdatePages(state);
  {
    std::lock_guard lock(mutex_);
    detection_ = found;
    if (view.reload && worker_) {
      worker_->Queue(DeviceTask::kCheckFirmwareVersion);
      worker_->Queue(DeviceTask::kReloadFromDevice);
    }
  }
  Trace("detection: %s, connection mode %d",
        found.present && found.opened ? "keyboard found" : "no keyboard", state.connection_mode);
  ui_.Post([this, found, view] { ShowDetection(found, view); });
}

void KeyboardDlg::RunTask(DeviceTask task) {
  Trace("task %d", static_cast<int>(task));
  if (task == DeviceTask::kCheckFirmwareVersion) {
    if (const std::optional<uint16_t> version = commands_.CheckFirmwareVersion()) {
      Trace("firmware version %04X", *version);
    }
  }
  for (auto& page : pages_) {
    if (page) page->RunTask(task);
  }
}

int KeyboardDlg::OnPaint() {
  if (!painted_) {
    painted_ = true;
    Trace("first paint");
  }
  return 0;
}

void KeyboardDlg::Trace(const char* format, ...) {
  if (!trace_) return;
  // One write per line: the worker and the UI thread both trace.
  char line[256];
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::fprintf(trace_, "tessaro: %s\n", line);
}

}  // namespace tessaro
