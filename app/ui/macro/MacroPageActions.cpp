// The macro page's commands: the macro list, the play settings, the steps,
// recording, insert and the exchange files.
#include <algorithm>
#include <initializer_list>

#include "app/exchange/ExchangeDialogs.h"
#include "app/exchange/ExchangeMessages.h"
#include "app/exchange/MacroExchange.h"
#include "app/macros/KeystrokeFeed.h"
#include "app/shell/Language.h"
#include "app/store/ConfigStore.h"
#include "app/ui/CUIMessageBox.h"
#include "app/ui/ControlAccess.h"
#include "app/ui/NameRules.h"
#include "app/ui/PageHost.h"
#include "app/ui/macro/MacroPage.h"
#include "app/ui/macro/MacroSettings.h"
#include "platform/window/MessageIds.h"
#include "uilib/controls/CRadioButton.h"
#include "uilib/controls/MComboBox.h"
#include "uilib/controls/MEdit.h"
#include "uilib/controls/MPanel.h"
#include "uilib/core/MDialog.h"
#include "uilib/core/MenuWnd.h"
#include "uilib/keyboard/CRecordList.h"
#include "uilib/keyboard/DListBox.h"

namespace tessaro {
namespace {

constexpr int kPressStep = MacroRecorder::kPressStep;
constexpr int kReleaseStep = MacroRecorder::kReleaseStep;
constexpr int kMaxStepDelay = 99999;
constexpr int kMenuWidth = 200;
constexpr int kMenuCorner = 30;
constexpr int kCopyMenuText = 32;

std::string EditText(tumi::MControl* control) {
  auto* edit = dynamic_cast<tumi::MEdit*>(control);
  return edit ? edit->GetEditText() : std::string();
}

void SetEditText(tumi::MControl* control, const std::string& text) {
  if (auto* edit = dynamic_cast<tumi::MEdit*>(control)) edit->SetEditText(text);
}

bool Checked(tumi::MControl* control) {
  auto* radio = dynamic_cast<tumi::CRadioButton*>(control);
  return radio && radio->GetCheck() != 0;
}

// Checks one radio button of its group and clears the others, also while
// the page is disabled (a click would do nothing then).
void CheckOne(tumi::MPanel* page, std::initializer_list<unsigned> group, unsigned chosen) {
  for (unsigned id : group) {
    if (auto* radio = dynamic_cast<tumi::CRadioButton*>(page ? page->GetControl(id) : nullptr)) {
      radio->SetControlCheck(id == chosen ? 1 : 0);
      radio->UpdateControl(1, 0);
    }
  }
}

// The virtual-key code and language key of the mouse button list's entries
// (data 1 left, 2 middle, 3 right).
struct MouseButton {
  uint32_t code;
  int text;
};
MouseButton MouseButtonOf(long data) {
  switch (data) {
    case 2:
      return {4, 308};
    case 3:
      return {2, 309};
    default:
      return {1, 307};
  }
}

}  // namespace

bool MacroPage::IsKeyMessage(std::uint32_t message) {
  namespace msg = platform::msg;
  return message == msg::kKeyDown || message == msg::kKeyUp || message == msg::kChar ||
         message == msg::kSysKeyDown || message == msg::kSysKeyUp;
}

// ---- The macro list ----

void MacroPage::ReloadMacros() {
  if (!macros_ || !steps_) return;
  const int32_t keep = shown_macro_;
  macros_->DeleteAllItems();
  steps_->DeleteAllItems();
  shown_macro_ = 0;
  EnableEditing(false);
  std::vector<MacroRecord> stored;
  host_.Store().LoadMacros(stored);
  for (const MacroRecord& macro : stored) {
    macros_->AddString(MacroDisplayName(macro.name), static_cast<uint32_t>(macro.macro_id), -1);
  }
  if (stored.empty()) return;
  // A reload after a change elsewhere keeps the macro being edited in view.
  int row = keep > 0 ? macros_->FindItemData(static_cast<uint32_t>(keep)) : -1;
  if (row < 0) row = 0;
  macros_->SetCurSel(row);
  ShowMacro(static_cast<int32_t>(macros_->GetItemData(row)));
  EnableEditing(true);
}

int32_t MacroPage::SelectedMacro() const {
  if (!macros_ || macros_->GetCurSel() < 0) return 0;
  return static_cast<int32_t>(macros_->GetItemData(macros_->GetCurSel()));
}

void MacroPage::ShowMacro(int32_t macro_id) {
  if (!steps_) return;
  steps_->DeleteAllItems();
  shown_macro_ = macro_id;
  steps_changed_ = false;
  if (auto* filter = dynamic_cast<tumi::MComboBox*>(Control(kKindFilter))) filter->SetCurSel(0);
  CheckOne(page_, {kInsertKey, kInsertMouse, kInsertDelay}, kInsertKey);
  ShowInsertKind(kInsertKey);
  MacroRecord macro;
  if (!host_.Store().GetMacro(macro_id, macro)) return;
  SetEditText(Control(kPlayCount),
              std::to_string(std::clamp(macro.play_times, kMinPlayCount, kMaxPlayCount)));
  ShowDelayType(macro.delay_type);
  SetEditText(Control(kFixedDelay),
              std::to_string(macro.delay_type == 3 ? macro.delay_time : kDefaultFixedDelay));
  std::vector<MacroStep> steps;
  host_.Store().LoadMacroSteps(macro_id, steps);
  for (const MacroStep& step : steps) {
    steps_->AddString(step.desc, step.type, step.value, step.delay_time);
  }
  host_.TraceShown("macro page shows macro " + std::to_string(macro_id) + ", " +
                   std::to_string(steps.size()) + " steps");
}

void MacroPage::ShowDelayType(int delay_type) {
  const unsigned radio = delay_type == 2   ? kNoDelays
                         : delay_type == 3 ? kFixedDelays
                                           : kMeasuredDelays;
  CheckOne(page_, {kMeasuredDelays, kNoDelays, kFixedDelays}, radio);
  if (tumi::MControl* fixed = Control(kFixedDelay)) fixed->SetEnabled(radio == kFixedDelays);
}

void MacroPage::EnableEditing(bool enable) {
  for (unsigned id :
       {kDelete,     kCopy,        kExport,         kRename,      kPlayCount, kMeasuredDelays,
        kNoDelays,   kFixedDelays, kStartRecording, kStepUp,      kStepDown,  kStepDelete,
        kStepList,   kInsertKey,   kInsertMouse,    kInsertDelay, kKeyField,  kMouseButtons,
        kDelayField, kInsert,      kSave,           kKindFilter}) {
    if (tumi::MControl* control = Control(id)) control->SetEnabled(enable ? 1 : 0);
  }
  if (tumi::MControl* fixed = Control(kFixedDelay)) {
    fixed->SetEnabled(enable && Checked(Control(kFixedDelays)) ? 1 : 0);
  }
  if (enable) EnableInsertFields();
}

void MacroPage::EnableInsertFields() {
  // The fields of the kinds not chosen stay in place, unusable.
  if (tumi::MControl* key = Control(kKeyField)) key->SetEnabled(Checked(Control(kInsertKey)));
  if (tumi::MControl* mouse = Control(kMouseButtons)) {
    mouse->SetEnabled(Checked(Control(kInsertMouse)));
  }
  if (tumi::MControl* delay = Control(kDelayField)) {
    delay->SetEnabled(Checked(Control(kInsertDelay)));
  }
}

std::string MacroPage::UniqueName(const std::string& base) const {
  for (int n = 1; n <= kMaxNewNameNumber; ++n) {
    std::string name = base + " " + std::to_string(n);
    if (!macros_ || macros_->FindString(name) < 0) return name;
  }
  return {};
}

void MacroPage::NewMacro() {
  if (!macros_ || Recording()) return;
  const std::string name = UniqueName(GetText(kMacroPrefixText));
  if (name.empty()) return;
  const int32_t id = host_.Store().AddMacro(name);
  if (id <= 0) return;
  const int row = macros_->AddString(MacroDisplayName(name), static_cast<uint32_t>(id), -1);
  macros_->SetCurSel(row);
  ShowMacro(id);
  EnableEditing(true);
}

void MacroPage::DeleteMacro() {
  const int32_t id = SelectedMacro();
  if (id <= 0 || Recording()) return;
  const int row = macros_->GetCurSel();
  if (!host_.Store().DeleteMacro(id)) return;
  // The macro before it is shown next; the first one when it was first.
  const int next = row > 0 ? row - 1 : 1;
  shown_macro_ =
      next < macros_->GetItemCount() ? static_cast<int32_t>(macros_->GetItemData(next)) : 0;
  // Keys that played the macro lost their assignment with it: the filter
  // lets them through again, and every page shows what is stored now.
  host_.RebuildKeyTable();
  host_.RefreshPages();
}

void MacroPage::CopyMacro() {
  const int32_t id = SelectedMacro();
  if (id <= 0 || Recording()) return;
  MacroRecord copy;
  if (!host_.Store().GetMacro(id, copy)) return;
  copy.name = UniqueName(macros_->GetItemText(macros_->GetCurSel()) + " -");
  if (copy.name.empty()) return;
  copy.link_count = 0;
  const int32_t new_id = host_.Store().InsertMacro(copy);
  if (new_id <= 0) return;
  std::vector<MacroStep> steps;
  host_.Store().LoadMacroSteps(id, steps);
  for (MacroStep& step : steps) step.macro_id = new_id;
  if (!steps.empty()) host_.Store().SaveMacroSteps(steps);
  const int row = macros_->AddString(copy.name, static_cast<uint32_t>(new_id), -1);
  macros_->SetCurSel(row);
  ShowMacro(new_id);
}

void MacroPage::StartRename() {
  if (SelectedMacro() <= 0 || Recording()) return;
  renamed_macro_ = SelectedMacro();
  macros_->ShowEdit();
}

void MacroPage::FinishRename(int row) {
  if (!macros_ || row < 0 || row >= macros_->GetItemCount()) return;
  const int32_t id = static_cast<int32_t>(macros_->GetItemData(row));
  renamed_macro_ = 0;
  const std::string name = macros_->GetItemText(row);
  MacroRecord stored;
  if (!host_.Store().GetMacro(id, stored)) return;
  const int refusal = name.empty() ? kEmptyNameText : IsBlockedName(name) ? kBlockedNameText : 0;
  if (refusal == 0 && host_.Store().RenameMacro(id, name)) return;
  macros_->ModifyItemString(row, MacroDisplayName(stored.name));
  if (refusal != 0) ShowNotice(kRenameTitle, refusal);
}

void MacroPage::ShowListMenu() {
  if (!macros_) return;
  tumi::MDialog& window = host_.Window();
  const tumi::Rect row = macros_->EditRect(macros_->GetCurSel());
  const tumi::Point at = window.ClientToScreen(tumi::Point{row.left + 40, row.bottom});
  // The menu frees itself when its window goes.
  auto* menu = new tumi::MenuWnd(nullptr);
  if (menu->Create(window.GetSafeHwnd(), at, kMenuMessage, {}, kMenuCorner, kMenuWidth,
                   tumi::kBackNinePatch) != 1) {
    delete menu;
    return;
  }
  menu->AddMenu(GetText(kCopyMenuText), kMenuCopy);
  menu->SetMenuPoint();
  menu->Popup();
  menu_open_ = true;
}

void MacroPage::ShowNotice(int title, int text) {
  ShowMessageBox(host_.Window().GetSafeHwnd(), GetText(title), GetText(text), 0);
}

// ---- Play settings ----

MacroRecorder::DelayType MacroPage::ChosenDelayType() const {
  if (Checked(Control(kNoDelays))) return MacroRecorder::DelayType::kNone;
  if (Checked(Control(kFixedDelays))) return MacroRecorder::DelayType::kFixed;
  return MacroRecorder::DelayType::kMeasured;
}

int32_t MacroPage::FixedDelay() const {
  return FixedDelayFromText(EditText(Control(kFixedDelay)));
}

void MacroPage::StorePlayback() {
  const int32_t id = SelectedMacro();
  if (id <= 0) return;
  MacroRecord macro;
  if (!host_.Store().GetMacro(id, macro)) return;
  macro.play_times = PlayCountFromText(EditText(Control(kPlayCount)));
  SetEditText(Control(kPlayCount), std::to_string(macro.play_times));
  macro.delay_type = static_cast<int32_t>(ChosenDelayType());
  macro.delay_time = macro.delay_type == 3 ? FixedDelay() : kDefaultFixedDelay;
  if (macro.delay_type == 3) SetEditText(Control(kFixedDelay), std::to_string(macro.delay_time));
  host_.Store().UpdateMacroPlayback(macro);
  host_.RebuildKeyTable();
}

// ---- Steps ----

std::vector<MacroStep> MacroPage::ListedSteps(int32_t macro_id) const {
  std::vector<MacroStep> steps;
  if (!steps_) return steps;
  int index = 0;
  for (const tumi::RecordItem* item : steps_->GetRecordItems()) {
    MacroStep step;
    step.macro_id = macro_id;
    step.type = item->type;
    step.record_index = index++;
    step.value = item->value;
    step.delay_time = item->delay;
    step.desc = item->text;
    steps.push_back(std::move(step));
  }
  return steps;
}

void MacroPage::SaveSteps() {
  const int32_t id = shown_macro_;
  if (id <= 0) return;
  const std::vector<MacroStep> steps = ListedSteps(id);
  if (steps.empty()) {
    host_.Store().DeleteMacroSteps(id);
  } else {
    host_.Store().ReplaceMacroSteps(id, steps);
  }
  steps_changed_ = false;
  host_.RebuildKeyTable();
}

void MacroPage::MoveStep(int by) {
  if (!steps_ || Recording()) return;
  const int row = steps_->GetCurSel();
  const int to = row + by;
  if (row < 0 || to < 0 || to >= steps_->GetItemCount()) return;
  if (!steps_->SwapItem(row, to)) return;
  steps_->SetCurSel(to);
  steps_->UpdateControl(1, 0);
  steps_changed_ = true;
  SaveSteps();
}

void MacroPage::DeleteStep() {
  if (!steps_ || Recording()) return;
  const int row = steps_->GetCurSel();
  if (!steps_->DeleteItem(row)) return;
  // The selection stays at the same place: on the step that followed.
  steps_->SetCurSel(std::min(row, steps_->GetItemCount() - 1));
  steps_changed_ = true;
  SaveSteps();
}

// ---- Recording ----

void MacroPage::AddStep(const std::string& name, int32_t type, uint32_t value, int32_t delay) {
  if (!steps_ || !Recording()) return;
  if (steps_->GetItemCount() >= kMaxSteps) {
    // A macro file cannot hold more: the recording ends here and keeps what
    // it has, and the recording card says why. The recorder is left alone
    // while it calls us.
    if (!limit_reached_) {
      limit_reached_ = true;
      host_.PostToUi([this] {
        StopRecording();
        ShowRecordHint(kStepLimitText, true);
      });
    }
    return;
  }
  steps_->AddString(name, type, static_cast<int>(value), delay);
  ++recorded_steps_;
  // The newest step stays in view.
  steps_->OnControlScroll(0, 1, {});
}

void MacroPage::UpdateLastDelay(int32_t delay) {
  if (steps_) steps_->UpdateDelayTime(delay);
}

void MacroPage::StartRecording() {
  const int32_t id = SelectedMacro();
  // A second press while recording starts nothing: the first recording
  // keeps its source and its steps.
  if (id <= 0 || Recording()) return;
  StopKeyCapture();
  if (!recorder_.StartRecording(id, ChosenDelayType(), FixedDelay())) return;
  shown_macro_ = id;
  recorded_steps_ = 0;
  limit_reached_ = false;
  ShowRecordHint(kRecordHintText, false);
  if (KeystrokeFeed* feed = Feed()) feed->FeedRecording();
  EnableEditing(false);
  for (unsigned id_off : {kNew, kImport, kMacroList}) {
    if (tumi::MControl* control = Control(id_off)) control->SetEnabled(0);
  }
  ShowControl(Control(kStartRecording), false);
  ShowControl(Control(kStopRecording), true);
  if (tumi::MControl* stop = Control(kStopRecording)) stop->SetEnabled(1);
}

void MacroPage::StopRecording() {
  if (!Recording()) return;
  if (feed_) feed_->Stop();
  recorder_.StopRecording();
  ShowControl(Control(kStopRecording), false);
  ShowControl(Control(kStartRecording), true);
  SaveSteps();
  for (unsigned id : {kNew, kImport, kMacroList}) {
    if (tumi::MControl* control = Control(id)) control->SetEnabled(1);
  }
  EnableEditing(true);
  recorded_steps_ = 0;
}

// ---- Insert ----

void MacroPage::ShowInsertKind(unsigned radio) {
  EnableInsertFields();
  if (radio == kInsertKey) {
    SetEditText(Control(kKeyField), "");
    captured_code_ = 0;
  }
  if (radio == kInsertMouse) {
    if (auto* buttons = dynamic_cast<tumi::MComboBox*>(Control(kMouseButtons))) {
      buttons->SetCurSel(0);
    }
  }
  if (radio == kInsertDelay) SetEditText(Control(kDelayField), "");
}

void MacroPage::StartKeyCapture() {
  if (Recording()) return;
  recorder_.StartKeyCapture([this](const std::string& name) {
    captured_code_ = recorder_.CapturedCode();
    SetEditText(Control(kKeyField), name);
  });
  if (KeystrokeFeed* feed = Feed()) feed->FeedKeyCapture();
}

void MacroPage::StopKeyCapture() {
  if (recorder_.State() != MacroRecorder::CaptureState::kKeyCapture) return;
  if (feed_) feed_->Stop();
  recorder_.StopKeyCapture();
}

void MacroPage::InsertStep() {
  if (!steps_ || shown_macro_ <= 0 || Recording()) return;
  const int selected = steps_->GetCurSel();
  if (Checked(Control(kInsertDelay))) {
    // A pause belongs to the step it follows: it lengthens the selected (or
    // last) step's delay.
    const int row = selected >= 0 ? selected : steps_->GetItemCount() - 1;
    const std::string text = EditText(Control(kDelayField));
    if (row < 0 || text.empty()) return;
    std::vector<tumi::RecordItem*> items = steps_->GetRecordItems();
    const int32_t added = FixedDelayFromText(text);
    items[row]->delay = std::min(items[row]->delay + added, kMaxStepDelay);
    steps_->UpdateControl(1, 0);
  } else {
    std::string name;
    uint32_t code = 0;
    if (Checked(Control(kInsertMouse))) {
      auto* buttons = dynamic_cast<tumi::MComboBox*>(Control(kMouseButtons));
      const MouseButton button = MouseButtonOf(buttons ? buttons->GetCurData() : 1);
      name = GetText(button.text);
      code = button.code;
    } else {
      name = EditText(Control(kKeyField));
      code = captured_code_;
    }
    if (name.empty() || code == 0) return;
    if (steps_->GetItemCount() + 2 > kMaxSteps) return;
    // A key or button is pressed and let go: the pair goes in after the
    // selected step (at the end when none is selected).
    const int at = selected >= 0 ? selected + 1 : steps_->GetItemCount();
    steps_->InsertString(at, name, kPressStep, static_cast<int>(code), kDefaultFixedDelay);
    steps_->InsertString(at + 1, name, kReleaseStep, static_cast<int>(code), 0);
    steps_->SetCurSel(at + 1);
  }
  steps_changed_ = true;
  SaveSteps();
}

// ---- Exchange files ----

void MacroPage::ImportMacro() {
  platform::FileDialog* files = host_.Files();
  if (!files || Recording()) return;
  const std::optional<std::string> path = ChooseExchangeFile(
      *files, ExchangeCommand::kImportMacro,
      ExchangeDialogOptions(ExchangeCommand::kImportMacro, GetText(exchange::kImportTitle)));
  if (!path) return;
  const MacroImportResult result = MacroExchange(host_.Store()).ImportMacro(*path);
  if (const std::optional<ExchangeMessage> message = exchange::MacroImportMessage(result.status)) {
    const exchange::MessageBoxText text =
        exchange::ComposeMessage(*message, [](int key) { return GetText(key); });
    ShowMessageBox(host_.Window().GetSafeHwnd(), text.title, text.text, 0);
  }
  if (result.status != ImportStatus::kImported || result.macro.macro_id <= 0) return;
  const int row = macros_->AddString(MacroDisplayName(result.macro.name),
                                     static_cast<uint32_t>(result.macro.macro_id), -1);
  macros_->SetCurSel(row);
  ShowMacro(result.macro.macro_id);
  EnableEditing(true);
}

void MacroPage::ExportMacro() {
  platform::FileDialog* files = host_.Files();
  if (!files || Recording()) return;
  const int32_t id = SelectedMacro();
  std::optional<ExchangeMessage> message;
  if (id <= 0) {
    message = exchange::MacroExportMessage(ExportOutcome::kNothingSelected);
  } else {
    const std::optional<std::string> path = ChooseExchangeFile(
        *files, ExchangeCommand::kExportMacro,
        ExchangeDialogOptions(ExchangeCommand::kExportMacro, GetText(exchange::kExportTitle),
                              macros_->GetItemText(macros_->GetCurSel())));
    if (!path) return;
    const bool written = MacroExchange(host_.Store()).ExportMacro(id, *path);
    message = exchange::MacroExportMessage(written ? ExportOutcome::kWritten
                                                   : ExportOutcome::kWriteFailed);
  }
  if (!message) return;
  const exchange::MessageBoxText text =
      exchange::ComposeMessage(*message, [](int key) { return GetText(key); });
  ShowMessageBox(host_.Window().GetSafeHwnd(), text.title, text.text, 0);
}

}  // namespace tessaro
