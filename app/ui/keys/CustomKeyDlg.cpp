#include "app/ui/keys/CustomKeyDlg.h"

#include <filesystem>
#include <vector>

#include "app/device/KeyNames.h"
#include "app/macros/KeyAssignmentEncoding.h"
#include "app/macros/MacroType.h"
#include "app/shell/KeyServices.h"
#include "app/shell/Language.h"
#include "app/store/ConfigStore.h"
#include "app/ui/CUIMessageBox.h"
#include "app/ui/ControlAccess.h"
#include "app/ui/NameRules.h"
#include "app/ui/PageHost.h"
#include "platform/input/StrokeSources.h"
#include "platform/system/FileDialog.h"
#include "uilib/controls/CCheckButton.h"
#include "uilib/controls/MComboBox.h"
#include "uilib/controls/MEdit.h"
#include "uilib/core/CArea.h"
#include "uilib/core/MControlFont.h"
#include "uilib/core/Manager.h"
#include "uilib/core/TextStyle.h"

namespace tessaro {

namespace {

constexpr int kFunctionText = 204;
constexpr int kKeyText = 335;
constexpr int kMacroText = 206;
constexpr int kEmptyMacroText = 293;
constexpr int kChooseProgramText = 218;
constexpr int kOkText = 22;
constexpr int kCloseText = 1;
constexpr int kNoticeTitle = 366;
constexpr int kSaveFailedText = 367;

// The types the dialog offers, in list order, with the text naming each.
struct TypeEntry {
  int type;
  int text;
};
constexpr TypeEntry kTypeEntries[] = {
    {macro_type::kKey, 205},      {macro_type::kMacro, 206},   {macro_type::kMouse, 207},
    {macro_type::kShortcut, 209}, {macro_type::kProgram, 210}, {macro_type::kWebPage, 211},
    {macro_type::kText, 212},     {macro_type::kProfile, 213},
};

// Mouse buttons by the code the player presses.
constexpr TypeEntry kMouseButtons[] = {{1, 721}, {3, 723}, {2, 722}, {8, 728}, {7, 727}};
constexpr int kFirstShortcutText = 701;
constexpr int kShortcutCount = 15;

constexpr unsigned kModifierBoxes[] = {CustomKeyDlg::kShift, CustomKeyDlg::kCtrl,
                                       CustomKeyDlg::kWin, CustomKeyDlg::kAlt};
constexpr int32_t kModifierBits[] = {macro_type::kShiftBit, macro_type::kCtrlBit,
                                     macro_type::kWinBit, macro_type::kAltBit};
constexpr const char* kModifierNames[] = {"Shift", "Ctrl", "Win", "Alt"};

bool HasValueList(int type) {
  return type == macro_type::kMacro || type == macro_type::kMouse ||
         type == macro_type::kShortcut || type == macro_type::kProfile;
}

bool HasField(int type) {
  return type == macro_type::kKey || type == macro_type::kProgram || type == macro_type::kWebPage ||
         type == macro_type::kText;
}

int ValueLabel(int type) {
  for (const TypeEntry& entry : kTypeEntries) {
    if (entry.type == type && type != macro_type::kKey) return entry.text;
  }
  return kKeyText;
}

}  // namespace

// The key capture's side that the stroke source's thread reaches: presses are
// posted to the UI thread and land in the dialog only while it is open.
struct CustomKeyDlg::Capture {
  CustomKeyDlg* dialog = nullptr;  // UI thread only; null once the dialog is gone
};

CustomKeyDlg::CustomKeyDlg(PageHost& host, int kind, int32_t profile, int32_t key_code)
    : host_(host), kind_(kind), profile_(profile), key_code_(key_code) {}

CustomKeyDlg::~CustomKeyDlg() {
  StopCapture();
}

bool CustomKeyDlg::Run() {
  if (Create(host_.Window().GetSafeHwnd(), kTitle,
             platform::kStyleTopLevel | platform::kStyleTopmost,
             tumi::Rect{0, 0, kWidth, kHeight}) == platform::kNoWindow) {
    return false;
  }
  CenterWindow(host_.Window().GetSafeHwnd());
  ShowModal(static_cast<int>(platform::ShowCommand::kShow));
  StopCapture();
  return stored_;
}

void CustomKeyDlg::StartCapture() {
  if (capture_) return;
  KeyServices* keys = host_.Keys();
  capture_ = std::make_shared<Capture>();
  capture_->dialog = this;
  if (!keys) return;
  source_ = keys->Strokes().Pick();
  if (!source_) return;
  std::weak_ptr<Capture> capture = capture_;
  PageHost& host = host_;
  source_->SetStrokeHandler([capture, &host](const platform::KeyStroke& stroke) {
    if (stroke.value != 1 || stroke.key.vk == 0) return;
    const uint32_t vk = stroke.key.vk;
    host.PostToUi([capture, vk] {
      if (auto alive = capture.lock(); alive && alive->dialog) alive->dialog->TakeKey(vk);
    });
  });
}

void CustomKeyDlg::StopCapture() {
  // The keyboard goes back to the key table before the dialog is gone.
  if (source_) source_->SetStrokeHandler(nullptr);
  source_ = nullptr;
  if (capture_) capture_->dialog = nullptr;
  capture_.reset();
}

void CustomKeyDlg::TakeKey(uint32_t vk) {
  if (Type() != macro_type::kKey) return;
  captured_vk_ = vk;
  if (auto* field = dynamic_cast<tumi::MEdit*>(GetControl(kField))) {
    field->SetEditText(KeyComboName(vk));
    field->UpdateControl(1, 0);
  }
}

void CustomKeyDlg::InitUI(const tumi::Rect& client) {
  const int w = client.Width() > 0 ? client.Width() : kWidth;
  const int h = client.Height() > 0 ? client.Height() : kHeight;
  pm_.SetBackColor(0x1C150E, 0x555028);
  const std::string font = tumi::Manager::GetFontName();
  auto label = [&](unsigned id, const tumi::Rect& r, const std::string& text, int size) {
    if (auto* t = dynamic_cast<tumi::MControlFont*>(CreateControl("MText", id, r, text))) {
      t->SetVAlignment(tumi::kAlignVCenter);
      t->SetFont(font, size, size > 14 ? tumi::kFontBold : tumi::kFontRegular);
      t->SetTextColor(0xFFE8EDF2);
      t->SetRresponse(0);
    }
  };
  auto combo = [&](unsigned id, const tumi::Rect& r) {
    if (auto* c = dynamic_cast<tumi::MControlFont*>(CreateControl("MComboBox", id, r))) {
      c->SetImage("img_combobox.png", 4);
      c->SetFont(font, 13, tumi::kFontRegular);
    }
  };
  label(kHeading, {20, 12, w - 60, 44}, GetText(kind_ == macro_type::kMacro ? kMacroText : 209),
        16);
  if (tumi::MControl* close = CreateControl("CImageButton", kClose, {w - 42, 12, w - 12, 42})) {
    if (auto* b = dynamic_cast<tumi::MControlFont*>(close)) b->SetImage("main_sysbtn_close.png", 4);
    close->SetTooltip(GetText(kCloseText));
  }
  label(kTypeLabel, {20, 64, 120, 96}, GetText(kFunctionText), 13);
  label(kValueLabel, {20, 112, 120, 144}, GetText(kKeyText), 13);
  combo(kTypes, {130, 64, w - 20, 96});
  combo(kValues, {130, 112, w - 20, 144});
  if (auto* field =
          dynamic_cast<tumi::MEdit*>(CreateControl("MEdit", kField, {130, 112, w - 60, 144}))) {
    field->SetImage("img_edit.png", 4);
    field->SetFont(font, 13, tumi::kFontRegular);
    field->SetLimitText(1024);
  }
  if (tumi::MControl* open =
          CreateControl("CImageButton", kChooseProgram, {w - 50, 113, w - 20, 143})) {
    if (auto* b = dynamic_cast<tumi::MControlFont*>(open)) b->SetImage("btn_openfile.png", 4);
    open->SetTooltip(GetText(kChooseProgramText));
  }
  for (int i = 0; i < 4; ++i) {
    const int left = 130 + 72 * i;
    if (auto* box = dynamic_cast<tumi::CCheckButton*>(CreateControl(
            "CCheckButton", kModifierBoxes[i], {left, 164, left + 70, 190}, kModifierNames[i]))) {
      box->SetImage("btn_checkbox.png", 8);
      box->SetFont(font, 13, tumi::kFontRegular);
      box->SetTextColor(0xFFE8EDF2);
    }
  }
  if (auto* ok = dynamic_cast<tumi::MControlFont*>(CreateControl(
          "MButton", kOk, {w / 2 - 60, h - 60, w / 2 + 60, h - 24}, GetText(kOkText)))) {
    ok->SetImage("btn_apply.png", 4);
  }
  if (auto* types = dynamic_cast<tumi::MComboBox*>(GetControl(kTypes))) {
    for (const TypeEntry& entry : kTypeEntries) types->AddItem(GetText(entry.text), entry.type);
    if (types->SelectData(kind_) < 0) types->SetCurSel(0);
  }
  ShowType(Type());
}

int CustomKeyDlg::Type() const {
  auto* types = dynamic_cast<tumi::MComboBox*>(const_cast<CustomKeyDlg*>(this)->GetControl(kTypes));
  return types ? static_cast<int>(types->GetCurData()) : kind_;
}

void CustomKeyDlg::ShowType(int type) {
  ShowControl(GetControl(kValues), HasValueList(type));
  ShowControl(GetControl(kField), HasField(type));
  ShowControl(GetControl(kChooseProgram), type == macro_type::kProgram);
  for (unsigned id : kModifierBoxes) ShowControl(GetControl(id), type == macro_type::kKey);
  SetControlText(GetControl(kValueLabel), GetText(ValueLabel(type)));
  if (auto* field = dynamic_cast<tumi::MEdit*>(GetControl(kField))) {
    // The program button sits at the field's end.
    const int right = kWidth - (type == macro_type::kProgram ? 60 : 20);
    field->SetRect({130, 112, right, 144});
    // The key comes from the keyboard and the program from the file dialog.
    field->SetReadOnly(type == macro_type::kKey || type == macro_type::kProgram ? 1 : 0);
    field->SetEditText({});
  }
  captured_vk_ = 0;
  program_path_.clear();
  // Only a combination takes its key from the keyboard; the other kinds
  // leave the keyboard to the fields.
  if (type == macro_type::kKey) {
    StartCapture();
  } else {
    StopCapture();
  }
  FillValues(type);
}

void CustomKeyDlg::FillValues(int type) {
  auto* values = dynamic_cast<tumi::MComboBox*>(GetControl(kValues));
  if (!values) return;
  values->DelAllItems();
  switch (type) {
    case macro_type::kMacro: {
      std::vector<MacroRecord> macros;
      host_.Store().LoadMacros(macros);
      for (const MacroRecord& m : macros) values->AddItem(MacroDisplayName(m.name), m.macro_id);
      break;
    }
    case macro_type::kMouse:
      for (const TypeEntry& button : kMouseButtons)
        values->AddItem(GetText(button.text), button.type);
      break;
    case macro_type::kShortcut:
      for (int n = 1; n <= kShortcutCount; ++n) {
        values->AddItem(GetText(kFirstShortcutText + n - 1), n);
      }
      break;
    case macro_type::kProfile: {
      std::vector<ProfileRecord> profiles;
      host_.Store().LoadProfiles(profiles);
      for (const ProfileRecord& p : profiles) {
        if (p.profile != profile_) values->AddItem(ProfileDisplayName(p.name), p.profile);
      }
      break;
    }
    default:
      break;
  }
  if (values->GetItemCount() > 0) values->SetCurSel(0);
}

long CustomKeyDlg::OnMessage(unsigned id, unsigned code, std::uintptr_t, std::intptr_t) {
  if (id == kTypes && code == tumi::kNotifyActivated) {
    ShowType(Type());
    return 1;
  }
  if (code != tumi::kNotifyActivated) return 0;
  switch (id) {
    case kClose:
      DoCancel();
      return 1;
    case kChooseProgram:
      ChooseProgram();
      return 1;
    case kOk:
      Accept();
      return 1;
    default:
      return 0;
  }
}

void CustomKeyDlg::ChooseProgram() {
  platform::FileDialog* files = host_.Files();
  if (!files) return;
  platform::FileDialogOptions options;
  options.title = GetText(kChooseProgramText);
  const platform::FileDialogResult chosen = files->ChooseOpen(options);
  if (chosen.choice != platform::FileChoice::kChosen) return;
  // Only a program that can be started is taken; anything else leaves the
  // field as it was.
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(chosen.path, error);
  constexpr fs::perms kRunnable =
      fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  if (!fs::is_regular_file(status) || (status.permissions() & kRunnable) == fs::perms::none) {
    return;
  }
  program_path_ = chosen.path;
  const size_t slash = program_path_.find_last_of('/');
  SetControlText(GetControl(kField), program_path_.substr(slash + 1));
  if (auto* field = dynamic_cast<tumi::MEdit*>(GetControl(kField))) {
    field->SetEditText(program_path_.substr(slash + 1));
    field->UpdateControl(1, 0);
  }
}

int32_t CustomKeyDlg::Modifiers() const {
  int32_t bits = 0;
  for (int i = 0; i < 4; ++i) {
    auto* box = dynamic_cast<tumi::CCheckButton*>(
        const_cast<CustomKeyDlg*>(this)->GetControl(kModifierBoxes[i]));
    if (box && box->GetCheck()) bits |= kModifierBits[i];
  }
  return bits;
}

std::string CustomKeyDlg::FieldText() const {
  auto* field = dynamic_cast<tumi::MEdit*>(const_cast<CustomKeyDlg*>(this)->GetControl(kField));
  return field ? field->GetEditText() : std::string();
}

bool CustomKeyDlg::BuildPayload(const std::optional<KeyOtherData>& data, KeyAssignment& row) {
  if (!data) return false;
  const int32_t id = host_.Store().AddKeyOtherData(*data);
  std::optional<KeyAssignment> made = SoftwareFunctionAssignment(*data, id);
  if (!made) return false;
  row = *made;
  return true;
}

bool CustomKeyDlg::Build(KeyAssignment& row) {
  const int type = Type();
  auto* values = dynamic_cast<tumi::MComboBox*>(GetControl(kValues));
  const bool listed = values && values->GetCurSel() >= 0;
  const int32_t value = listed ? static_cast<int32_t>(values->GetCurData()) : 0;
  const std::string text = listed ? values->GetItemText(values->GetCurSel()) : std::string();
  switch (type) {
    case macro_type::kKey: {
      std::optional<KeyAssignment> made = KeyCombinationAssignment(captured_vk_, Modifiers());
      if (made) row = *made;
      return made.has_value();
    }
    case macro_type::kMacro:
      if (!listed) return false;
      if (host_.Store().CountMacroEvents(value) <= 0) {
        ShowMessageBox(GetSafeHwnd(), GetText(kMacroText), GetText(kEmptyMacroText), 0);
        return false;
      }
      row = MacroAssignment(value, text);
      return true;
    case macro_type::kMouse:
    case macro_type::kShortcut:
      if (!listed) return false;
      row = ListEntryAssignment(type, value, text);
      return true;
    case macro_type::kProgram:
      return BuildPayload(ProgramData(program_path_), row);
    case macro_type::kWebPage:
      return BuildPayload(WebPageData(FieldText()), row);
    case macro_type::kText:
      return BuildPayload(TextData(FieldText()), row);
    case macro_type::kProfile:
      return listed && BuildPayload(ProfileSwitchData(value, text), row);
    default:
      return false;
  }
}

void CustomKeyDlg::Accept() {
  KeyAssignment row;
  if (!Build(row)) return;
  row.profile = profile_;
  row.key_code = key_code_;
  row.fn_layer = 0;
  if (host_.Store().SaveKeyAssignment(row) <= 0) {
    ShowMessageBox(GetSafeHwnd(), GetText(kNoticeTitle), GetText(kSaveFailedText), 0);
    return;
  }
  stored_ = true;
  DoOK();
}

}  // namespace tessaro
