#include "app/ui/keys/KeyPage.h"

#include "app/macros/KeyAssignmentEncoding.h"
#include "app/macros/MacroType.h"
#include "app/shell/Language.h"
#include "app/store/ConfigStore.h"
#include "app/ui/CUIMessageBox.h"
#include "app/ui/ControlAccess.h"
#include "app/ui/FrameDispatch.h"
#include "app/ui/PageHost.h"
#include "app/ui/keys/CustomKeyDlg.h"
#include "uilib/controls/MPanel.h"
#include "uilib/controls/MText.h"
#include "uilib/core/MDialog.h"
#include "uilib/core/Manager.h"
#include "uilib/core/MenuWnd.h"
#include "uilib/keyboard/KeyFuncControl.h"
#include "uilib/keyboard/KeyboardCtrl.h"

namespace tessaro {

namespace {

constexpr int kPictureTitle = 304;
constexpr int kNoKeyText = 365;
constexpr int kNoKeyTitle = 366;
constexpr int kSaveFailedText = 367;
constexpr int kRestoreText = 201;
constexpr int kDisableText = 202;
constexpr int kMacroText = 206;
constexpr int kSystemText = 209;

// The grid's icon buttons and the texts they are described by.
constexpr struct {
  int code;
  int text;
} kItemTexts[] = {{249, 252}, {242, 270}, {240, 271}, {232, 272}, {238, 230}, {236, 231},
                  {237, 232}, {239, 233}, {234, 234}, {233, 235}, {235, 236}, {241, 273},
                  {246, 274}, {245, 275}, {243, 276}, {244, 277}, {248, 278}, {247, 279}};

// Where the layout puts no picture: the mockup's place, relative to the page.
constexpr tumi::Rect kDefaultPicture{232, 62, 1167, 349};
constexpr tumi::Rect kGrid{248, 382, 1152, 618};
// The note beside the page title, in the warm accent of what needs attention.
constexpr tumi::Rect kNoteRect{300, 4, 1090, 48};
constexpr tumi::Argb kNoteColor = 0xFFF0A040;

constexpr int kMenuCorner = 30;
constexpr int kMenuWidth = 200;

std::string Text(int number) {
  return GetText(number);
}

// Only key functions have a button in the grid to mark.
bool MarksGrid(const KeyAssignment& row) {
  return row.macro_type == macro_type::kKey || row.macro_type == macro_type::kListFunction;
}

}  // namespace

KeyPage::KeyPage(PageHost& host)
    : host_(host), profiles_(host, [this](int32_t profile) { OnProfileCurrent(profile); }) {}

KeyPage::~KeyPage() = default;

void KeyPage::Create(tumi::MPanel& page) {
  profiles_.Create(page);
  picture_ = dynamic_cast<tumi::KeyboardCtrl*>(
      page.CreateControl("KeyboardCtrl", kPicture, {}, Text(kPictureTitle)));
  if (picture_) {
    picture_->SetKeyboardCtrlMode(tumi::kKeyboardModeSelect);
    picture_->EnableKBTips(true);
  }
  functions_ =
      dynamic_cast<tumi::KeyFuncControl*>(page.CreateControl("KeyFuncControl", kFunctions, {}));
  if (functions_) {
    functions_->SetImage("img_customkey.png", 4);
    functions_->SetFont(tumi::Manager::GetFontName(), 12, 0);
    functions_->InitItemInfo();
    SetDescriptions();
  }
  note_ = page.CreateControl("MText", kNote, {});
  if (auto* note = dynamic_cast<tumi::MText*>(note_)) {
    note->EnableMultiLine(1);
    note->SetAlignment(tumi::kAlignLeft, tumi::kAlignVCenter);
    note->SetFont(tumi::Manager::GetFontName(), 12, 0);
    note->SetTextColor(kNoteColor);
  }
  if (note_) note_->SetRresponse(0);
  ShowNote();
}

void KeyPage::ShowNote() {
  const std::string problem = host_.KeyAssignmentProblem();
  SetControlText(note_, problem);
  ShowControl(note_, !problem.empty());
}

void KeyPage::SetDescriptions() {
  for (const auto& item : kItemTexts) functions_->SetItemDesc(item.code, Text(item.text));
}

void KeyPage::Place(const tumi::Rect& area) {
  profiles_.Place({area.left, area.top});
  const tumi::Rect on_page = host_.PictureRect(KeyboardPicture::kKeyPage).value_or(kDefaultPicture);
  if (picture_) picture_->SetRect(on_page.Offset(area.left, area.top));
  if (functions_) functions_->SetRect(kGrid.Offset(area.left, area.top));
  if (note_) note_->SetRect(kNoteRect.Offset(area.left, area.top));
}

long KeyPage::OnNotify(unsigned id, unsigned code, std::uintptr_t wparam, std::intptr_t lparam) {
  if (code == kNotifyKeyFunction) return OnFunctionChosen();
  switch (id) {
    case kPicture:
      if (code == tumi::kNotifyActivated) return OnPictureClick(false);
      if (code == tumi::kNotifyRightReleased) return OnPictureClick(true);
      return 0;
    case kFunctions:
      return code == tumi::kNotifyPressed ? OnFunctionChosen() : 0;
    default:
      return profiles_.OnNotify(id, code, wparam, lparam);
  }
}

bool KeyPage::OnWindowMessage(std::uint32_t message, std::uintptr_t, std::intptr_t lparam) {
  if (message == ProfileList::kMsgRename) {
    profiles_.StartRename();
    return true;
  }
  if (message != kMsgKeyMenu || !menu_open_) return false;
  const int value = static_cast<int>(lparam);
  if (value < kRestore || value > kSystemDialog) return false;
  menu_open_ = false;
  OnMenuChoice(value);
  return true;
}

void KeyPage::Relabel() {
  if (picture_) picture_->SetTitle(Text(kPictureTitle));
  if (functions_) SetDescriptions();
  profiles_.Relabel();
  ShowNote();
  // Captions of the assigned keys are language texts too.
  ShowAssignments(profile_);
}

void KeyPage::Refresh() {
  ShowNote();
  profiles_.Reload();
}

void KeyPage::RunTask(DeviceTask task) {
  if (task != DeviceTask::kReloadFromDevice) return;
  host_.PostToUi([this] { profiles_.Reload(); });
}

void KeyPage::OnProfileCurrent(int32_t profile) {
  if (picture_) picture_->SetEnabled(profile > 0 ? 1 : 0);
  if (profile <= 0) return;
  profile_ = profile;
  ShowAssignments(profile);
  host_.RebuildKeyTable();
  host_.TraceShown("key page shows profile " + std::to_string(profile));
}

void KeyPage::ShowAssignments(int32_t profile) {
  if (!picture_) return;
  if (functions_) functions_->SetItemCheckByItemData(0, 0, 0);
  picture_->ResetAllItemCheck();
  picture_->ResetTipKey();
  std::vector<KeyAssignment> rows;
  if (profile > 0) host_.Store().LoadKeyAssignments(profile, 0, rows);
  for (const KeyAssignment& row : rows) ShowKey(row);
  picture_->UpdateControl(1, 0);
}

void KeyPage::ShowKey(const KeyAssignment& row) {
  const auto code = static_cast<uint32_t>(row.key_code);
  const KeyTip tip = TipFor(row, Text);
  picture_->SetKeyCheck(code, 1);
  picture_->SetTipKey(code, tip.caption, tip.description);
}

void KeyPage::ClearKey(uint32_t code) {
  picture_->SetKeyCheck(code, 0);
  picture_->SetTipKey(code, {}, {});
}

bool KeyPage::ApplyAssignment(KeyAssignment row) {
  if (!picture_ || profile_ <= 0) return false;
  row.profile = profile_;
  row.key_code = static_cast<int32_t>(selected_key_);
  row.fn_layer = 0;
  const bool wants_row = row.macro_value != 0 || row.macro_value2 != 0;
  ConfigStore& store = host_.Store();
  const int32_t saved = store.SaveKeyAssignment(row);
  // What the key does now is what the store holds, whatever was asked.
  KeyAssignment held;
  const bool has_row = store.GetKeyAssignment(profile_, 0, row.key_code, held);
  if (has_row) {
    ShowKey(held);
    if (functions_) {
      if (MarksGrid(held)) {
        functions_->SetItemCheckByItemData(held.macro_value, held.macro_value2, held.macro_value3);
      } else {
        functions_->SetItemCheckByItemData(0, 0, 0);
      }
    }
  } else {
    ClearKey(selected_key_);
    picture_->SetSelectItem(-1);
    selected_key_ = 0;
    if (functions_) functions_->SetItemCheckByItemData(0, 0, 0);
  }
  picture_->UpdateControl(1, 0);
  host_.RebuildKeyTable();
  const bool stored = wants_row ? saved > 0 && has_row : !has_row;
  if (!stored) {
    ShowMessageBox(host_.Window().GetSafeHwnd(), Text(kNoKeyTitle), Text(kSaveFailedText), 0);
  }
  return stored;
}

bool KeyPage::NoKeySelected() {
  if (selected_key_ >= 1 && selected_key_ != kUnassignable) return false;
  ShowMessageBox(host_.Window().GetSafeHwnd(), Text(kNoKeyTitle), Text(kNoKeyText), 0);
  return true;
}

long KeyPage::OnPictureClick(bool right_click) {
  if (!picture_) return 0;
  selected_key_ = picture_->GetCurrentKeyValue();
  if (selected_key_ < 1) return 0;
  if (selected_key_ == kUnassignable) {
    picture_->SetSelectItem(-1);
    NoKeySelected();
    return 1;
  }
  KeyAssignment row;
  const bool has_row =
      host_.Store().GetKeyAssignment(profile_, 0, static_cast<int32_t>(selected_key_), row);
  if (functions_) {
    if (has_row && MarksGrid(row)) {
      functions_->SetItemCheckByItemData(row.macro_value, row.macro_value2, row.macro_value3);
    } else {
      functions_->SetItemCheckByItemData(0, 0, 0);
    }
  }
  if (right_click) OpenKeyMenu();
  return 1;
}

long KeyPage::OnFunctionChosen() {
  if (!functions_) return 0;
  int first = 0, code = 0, value2 = 0, value3 = 0;
  std::string text;
  if (!functions_->GetCurItemData(first, code, value2, value3, text)) return 0;
  if (NoKeySelected()) return 1;
  ApplyAssignment(KeyFunctionAssignment(code, value2, value3, text));
  return 1;
}

void KeyPage::OpenKeyMenu() {
  platform::WindowSystem* system = tumi::Manager::GetWindowSystem();
  if (!system) return;
  const platform::Point cursor = system->CursorPos();
  // The menu deletes itself when it closes.
  auto* menu = new tumi::MenuWnd(nullptr);
  if (!menu->Create(host_.Window().GetSafeHwnd(), tumi::Point{cursor.x, cursor.y}, kMsgKeyMenu, {},
                    kMenuCorner, kMenuWidth, tumi::kBackNinePatch)) {
    delete menu;
    return;
  }
  menu->AddMenu(Text(kRestoreText), kRestore);
  menu->AddMenu(Text(kMacroText), kMacroDialog);
  menu->AddMenu(Text(kSystemText), kSystemDialog);
  menu->AddMenu(Text(kDisableText), kDisable);
  menu_open_ = true;
  menu->Popup();
}

void KeyPage::OnMenuChoice(int value) {
  if (NoKeySelected()) return;
  switch (value) {
    case kRestore:
      ApplyAssignment(DefaultAssignment());
      return;
    case kDisable:
      ApplyAssignment(DisabledAssignment(Text));
      return;
    case kMacroDialog:
      OpenCustomKey(macro_type::kMacro);
      return;
    case kSystemDialog:
      OpenCustomKey(macro_type::kShortcut);
      return;
    default:
      return;
  }
}

void KeyPage::OpenCustomKey(int kind) {
  CustomKeyDlg dialog(host_, kind, profile_, static_cast<int32_t>(selected_key_));
  if (!dialog.Run()) return;
  ShowAssignments(profile_);
  host_.RebuildKeyTable();
  // A profile-switch key stays on this profile until it is pressed.
}

}  // namespace tessaro
