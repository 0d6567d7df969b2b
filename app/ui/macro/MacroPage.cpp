#include "app/ui/macro/MacroPage.h"

#include "app/macros/KeystrokeFeed.h"
#include "app/shell/KeyServices.h"
#include "app/shell/Language.h"
#include "app/store/ConfigStore.h"
#include "app/ui/CUIMessageBox.h"
#include "app/ui/ControlAccess.h"
#include "app/ui/NameRules.h"
#include "app/ui/PageHost.h"
#include "app/ui/macro/MacroSettings.h"
#include "uilib/controls/CRadioButton.h"
#include "uilib/controls/MComboBox.h"
#include "uilib/controls/MEdit.h"
#include "uilib/controls/MPanel.h"
#include "uilib/core/CArea.h"
#include "uilib/core/MControlFont.h"
#include "uilib/core/MDialog.h"
#include "uilib/core/Manager.h"
#include "uilib/core/MenuWnd.h"
#include "uilib/core/TextStyle.h"
#include "uilib/keyboard/CRecordList.h"
#include "uilib/keyboard/DListBox.h"

namespace tessaro {
namespace {

constexpr tumi::Argb kLabelColor = 0xFFE6E6E6;
constexpr tumi::Argb kHintColor = 0xFF7D8996;
constexpr tumi::Argb kWarningColor = 0xFFFF9A3A;
constexpr tumi::ColorRef kCardFill = 0x1C150E;  // #0E151C
constexpr tumi::Argb kCardFrame = 0xFF1A2530;
constexpr tumi::ColorRef kHeadFill = 0x221911;  // #111922
constexpr int kImageFrames = 4;
constexpr int kRadioFrames = 8;
constexpr int kNameFrames = 2;
constexpr unsigned kNotifyClick = 2;
constexpr unsigned kNotifyPress = 1;
constexpr unsigned kNotifyRightRelease = 5;
constexpr unsigned kNotifyEditEnded = 29;
constexpr unsigned kNotifyEditStarted = 30;
// Where the page's mock-up puts its top-left corner; every rectangle below
// is laid out from there.
constexpr int kOriginX = 80;
constexpr int kOriginY = 50;

// Decoration carries no identifier of its own.
constexpr unsigned kDecoration = 0;

tumi::MControlFont* Font(tumi::MControl* control) {
  return dynamic_cast<tumi::MControlFont*>(control);
}

// A text that takes no clicks.
tumi::MControlFont* MakeLabel(tumi::MPanel& page, unsigned id, int size, int style) {
  tumi::MControlFont* label = Font(page.CreateControl("MText", id, {}));
  if (!label) return nullptr;
  label->SetFont(tumi::Manager::GetFontName(), size, style);
  label->SetTextColor(kLabelColor);
  label->SetVAlignment(tumi::kAlignVCenter);
  label->SetRresponse(0);
  return label;
}

void MakeRadio(tumi::MPanel& page, unsigned id, const char* group) {
  if (auto* radio = dynamic_cast<tumi::CRadioButton*>(page.CreateControl("CRadioButton", id, {}))) {
    radio->SetImage("btn_radiobox.png", kRadioFrames);
    radio->SetGroupName(group);
    radio->SetFont(tumi::Manager::GetFontName(), 14, tumi::kFontRegular);
    radio->SetTextColor(kLabelColor);
  }
}

tumi::MEdit* MakeEdit(tumi::MPanel& page, unsigned id) {
  auto* edit = dynamic_cast<tumi::MEdit*>(page.CreateControl("MEdit", id, {}));
  if (!edit) return nullptr;
  edit->SetImage("img_edit.png", kImageFrames);
  edit->SetTextColor(kLabelColor);
  return edit;
}

}  // namespace

MacroPage::MacroPage(PageHost& host, StrokeSourcesOf strokes)
    : host_(host), strokes_(std::move(strokes)), recorder_(*this) {
  if (!strokes_) {
    strokes_ = [this]() -> platform::StrokeSources* {
      KeyServices* keys = host_.Keys();
      return keys ? &keys->Strokes() : nullptr;
    };
  }
}

KeystrokeFeed* MacroPage::Feed() {
  if (!feed_) {
    platform::StrokeSources* sources = strokes_();
    if (!sources) return nullptr;
    feed_ = std::make_unique<KeystrokeFeed>(
        *sources, recorder_,
        [this](std::function<void()> task) { host_.PostToUi(std::move(task)); });
  }
  return feed_.get();
}

void MacroPage::ShowRecordHint(int text, bool warning) {
  tumi::MControl* hint = Control(kRecordHint);
  SetControlText(hint, GetText(text));
  SetControlTextColor(hint, warning ? kWarningColor : kHintColor);
}

MacroPage::~MacroPage() {
  feed_.reset();
}

tumi::MControl* MacroPage::Control(unsigned id) const {
  return page_ ? page_->GetControl(id) : nullptr;
}

void MacroPage::Create(tumi::MPanel& page) {
  page_ = &page;
  auto card = [&](unsigned id, tumi::ColorRef fill) {
    auto* area = dynamic_cast<tumi::CArea*>(page.CreateArea("CArea", id, {}));
    if (!area) return;
    area->SetTransparent(255, 255, fill);
    area->SetFrame(1, kCardFrame);
    area->SetRresponse(0);
    cards_.push_back(area);
  };
  // In the order of kCardRects.
  card(kDecoration, kCardFill);  // the macro buttons
  card(kListBacking, kCardFill);
  card(kStepBacking, kCardFill);
  card(kDecoration, kHeadFill);  // the column heads' band
  card(kRecordBacking, kCardFill);
  card(kDecoration, kCardFill);  // insert
  card(kDecoration, kCardFill);  // playback
  CreateListControls(page);
  CreateStepControls(page);
  CreateRecordControls(page);
  CreateInsertControls(page);
  CreatePlaybackControls(page);
  Relabel();
  EnableEditing(false);
}

void MacroPage::CreateListControls(tumi::MPanel& page) {
  for (auto [id, image] : {std::pair{kNew, "imgbtn_add.png"},
                           {kDelete, "imgbtn_del.png"},
                           {kRename, "imgbtn_edit.png"},
                           {kCopy, "imgbtn_copy.png"},
                           {kImport, "imgbtn_import.png"},
                           {kExport, "imgbtn_export.png"}}) {
    if (auto* button = Font(page.CreateControl("CImageButton", id, {}))) {
      button->SetImage(image, kImageFrames);
    }
  }
  macros_ = dynamic_cast<tumi::DListBox*>(page.CreateControl("DListBox", kMacroList, {}));
  if (macros_) {
    macros_->SetImage("icon\\icon_circle.png", kNameFrames);
    macros_->SetEditImage("img_edit.png", kImageFrames);
    macros_->EnableShowEdit(true);
    macros_->SetFont(tumi::Manager::GetFontName(), 14, tumi::kFontRegular);
    macros_->SetTextColor(kLabelColor);
  }
}

void MacroPage::CreateStepControls(tumi::MPanel& page) {
  MakeLabel(page, kStepLabel, 14, tumi::kFontBold);
  if (auto* filter =
          dynamic_cast<tumi::MComboBox*>(page.CreateControl("MComboBox", kKindFilter, {}))) {
    filter->SetImage("img_combobox.png", kImageFrames);
  }
  for (auto [id, image] : {std::pair{kStepTime, "btn_record_time.png"},
                           {kStepUp, "btn_record_up.png"},
                           {kStepDown, "btn_record_down.png"},
                           {kStepDelete, "btn_record_del.png"}}) {
    if (auto* button = Font(page.CreateControl("CImageButton", id, {}))) {
      button->SetImage(image, kImageFrames);
    }
  }
  for (unsigned id : {kKeyHead, kActionHead, kDelayHead}) {
    if (tumi::MControlFont* head = MakeLabel(page, id, 13, tumi::kFontRegular)) {
      head->SetAlignment(tumi::kAlignCenter, tumi::kAlignVCenter);
      head->SetTextColor(0xFFADB6BF);
    }
  }
  steps_ = dynamic_cast<tumi::CRecordList*>(page.CreateControl("CRecordList", kStepList, {}));
  if (steps_) {
    steps_->SetFont(tumi::Manager::GetFontName(), 14, tumi::kFontRegular);
    steps_->SetTextColor(kLabelColor);
  }
  // Every change is stored as it is made: the save button stays for whoever
  // wants to press it, out of the way.
  if (auto* save = Font(page.CreateControl("MButton", kSave, {}))) {
    save->SetImage("btn_apply.png", kImageFrames);
    save->SetControlVisible(0);
  }
}

void MacroPage::CreateRecordControls(tumi::MPanel& page) {
  MakeLabel(page, kRecordLabel, 14, tumi::kFontBold);
  for (auto [id, image] :
       {std::pair{kStartRecording, "btn_record.png"}, {kStopRecording, "btn_record_stop.png"}}) {
    if (auto* button = Font(page.CreateControl("MButton", id, {}))) {
      button->SetImage(image, kImageFrames);
      button->SetFont(tumi::Manager::GetFontName(), 15, tumi::kFontBold);
      button->SetTextColor(0xFFFFFFFF);
      button->SetAlignment(tumi::kAlignCenter, tumi::kAlignVCenter);
    }
  }
  ShowControl(Control(kStopRecording), false);
  if (tumi::MControlFont* hint = MakeLabel(page, kRecordHint, 12, tumi::kFontRegular)) {
    hint->SetTextColor(kHintColor);
  }
}

void MacroPage::CreateInsertControls(tumi::MPanel& page) {
  for (unsigned id : {kInsertKey, kInsertMouse, kInsertDelay}) MakeRadio(page, id, "MACRO_EVENT");
  MakeEdit(page, kKeyField);
  if (tumi::MEdit* delay = MakeEdit(page, kDelayField)) {
    delay->SetNumberOnly(1);
    delay->SetLimitText(tumi::CRecordList::kDelayMaxDigits);
  }
  if (auto* buttons =
          dynamic_cast<tumi::MComboBox*>(page.CreateControl("MComboBox", kMouseButtons, {}))) {
    buttons->SetImage("img_combobox.png", kImageFrames);
  }
  if (auto* insert = Font(page.CreateControl("MButton", kInsert, {}))) {
    insert->SetImage("btn_apply.png", kImageFrames);
    insert->SetFont(tumi::Manager::GetFontName(), 14, tumi::kFontBold);
    insert->SetTextColor(kLabelColor);
    insert->SetAlignment(tumi::kAlignCenter, tumi::kAlignVCenter);
  }
}

void MacroPage::CreatePlaybackControls(tumi::MPanel& page) {
  MakeLabel(page, kPlayCountLabel, 14, tumi::kFontRegular);
  for (auto [id, text] : {std::pair{kPlayCount, "1"}, {kFixedDelay, "10"}}) {
    if (tumi::MEdit* edit = MakeEdit(page, id)) {
      edit->SetNumberOnly(1);
      edit->SetLimitText(id == kPlayCount ? 3 : tumi::CRecordList::kDelayMaxDigits);
      edit->SetEditText(text);
    }
  }
  for (unsigned id : {kMeasuredDelays, kNoDelays, kFixedDelays}) MakeRadio(page, id, "DELAY_TIME");
  ShowDelayType(1);
}

void MacroPage::Place(const tumi::Rect& area) {
  const int dx = area.left - kOriginX;
  const int dy = area.top - kOriginY;
  auto at = [&](unsigned id, int left, int top, int right, int bottom) {
    if (tumi::MControl* control = Control(id)) {
      control->SetRect({left + dx, top + dy, right + dx, bottom + dy});
    }
  };
  const tumi::Rect kCardRects[] = {
      {96, 108, 280, 148},   {96, 156, 280, 668},   {296, 108, 760, 668}, {296, 147, 760, 175},
      {776, 108, 1264, 236}, {776, 252, 1264, 420}, {776, 436, 1264, 668}};
  for (size_t i = 0; i < cards_.size() && i < std::size(kCardRects); ++i) {
    const tumi::Rect& r = kCardRects[i];
    cards_[i]->SetRect({r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
  }
  int x = 98;
  for (unsigned id : {kNew, kDelete, kRename, kCopy, kImport, kExport}) {
    at(id, x, 113, x + 30, 143);
    x += 30;
  }
  at(kMacroList, 97, 157, 279, 667);

  at(kStepLabel, 312, 109, 366, 147);
  at(kKindFilter, 368, 112, 496, 144);
  x = 617;
  for (unsigned id : {kStepTime, kStepUp, kStepDown, kStepDelete}) {
    at(id, x, 113, x + 30, 143);
    x += 36;
  }
  at(kKeyHead, 304, 148, 464, 174);
  at(kActionHead, 484, 148, 584, 174);
  at(kDelayHead, 604, 148, 724, 174);
  at(kStepList, 304, 175, 752, 667);
  at(kSave, 652, 113, 752, 143);

  at(kRecordLabel, 800, 122, 1000, 142);
  at(kStartRecording, 800, 152, 1000, 192);
  at(kStopRecording, 800, 152, 1000, 192);
  at(kRecordHint, 800, 204, 1240, 224);

  at(kInsertKey, 800, 283, 930, 301);
  at(kInsertMouse, 800, 327, 930, 345);
  at(kInsertDelay, 800, 371, 930, 389);
  at(kKeyField, 940, 276, 1104, 308);
  at(kMouseButtons, 940, 320, 1104, 352);
  at(kDelayField, 940, 364, 1104, 396);
  at(kInsert, 1136, 318, 1240, 354);

  at(kPlayCountLabel, 800, 466, 930, 486);
  at(kPlayCount, 940, 460, 1020, 492);
  at(kMeasuredDelays, 800, 535, 1000, 553);
  at(kNoDelays, 800, 575, 1000, 593);
  at(kFixedDelays, 800, 615, 935, 633);
  at(kFixedDelay, 940, 608, 1020, 640);
}

void MacroPage::Relabel() {
  for (auto [id, key] : {std::pair{kStepLabel, 323},
                         {kKeyHead, 335},
                         {kActionHead, 336},
                         {kDelayHead, 337},
                         {kRecordLabel, 320},
                         {kStartRecording, 321},
                         {kStopRecording, 322},
                         {kInsertKey, 304},
                         {kInsertMouse, 305},
                         {kInsertDelay, 306},
                         {kInsert, 310},
                         {kPlayCountLabel, 316},
                         {kMeasuredDelays, 317},
                         {kNoDelays, 318},
                         {kFixedDelays, 319},
                         {kRecordHint, kRecordHintText}}) {
    SetControlText(Control(id), GetText(key));
  }
  for (auto [id, key] : {std::pair{kNew, 311},
                         {kDelete, 312},
                         {kCopy, 31},
                         {kImport, 26},
                         {kExport, 27},
                         {kRename, 33},
                         {kStepTime, 325},
                         {kStepUp, 326},
                         {kStepDown, 327},
                         {kStepDelete, 312}}) {
    if (tumi::MControl* control = Control(id)) control->SetTooltip(GetText(key));
  }
  if (auto* filter = dynamic_cast<tumi::MComboBox*>(Control(kKindFilter))) {
    const int chosen = filter->GetCurSel();
    filter->DelAllItems();
    filter->AddItem(GetText(302), 0);
    filter->AddItem(GetText(303), 0);
    filter->SetCurSel(chosen < 0 ? 0 : chosen);
  }
  if (auto* buttons = dynamic_cast<tumi::MComboBox*>(Control(kMouseButtons))) {
    const int chosen = buttons->GetCurSel();
    buttons->DelAllItems();
    buttons->AddItem(GetText(307), 1);
    buttons->AddItem(GetText(308), 2);
    buttons->AddItem(GetText(309), 3);
    buttons->SetCurSel(chosen < 0 ? 0 : chosen);
  }
  if (!Recording()) ReloadMacros();
}

void MacroPage::RunTask(DeviceTask task) {
  if (task != DeviceTask::kReloadFromDevice) return;
  host_.PostToUi([this] {
    if (!Recording()) ReloadMacros();
  });
}

long MacroPage::OnNotify(unsigned id, unsigned code, std::uintptr_t wparam, std::intptr_t lparam) {
  if (id == kMacroList) {
    if (code == kNotifyPress || code == kNotifyClick) {
      const int32_t macro = SelectedMacro();
      if (macro > 0 && macro != shown_macro_) ShowMacro(macro);
    } else if (code == kNotifyRightRelease) {
      const int32_t macro = SelectedMacro();
      if (macro > 0 && macro != shown_macro_) ShowMacro(macro);
      if (static_cast<std::intptr_t>(wparam) >= 0 && macro > 0) ShowListMenu();
    } else if (code == kNotifyEditEnded) {
      FinishRename(static_cast<int>(lparam));
    }
    return 1;
  }
  if (id == kKeyField) {
    if (code == kNotifyEditStarted) StartKeyCapture();
    if (code == kNotifyEditEnded) StopKeyCapture();
    return 1;
  }
  if (id == kPlayCount || id == kFixedDelay) {
    if (code == kNotifyEditEnded) StorePlayback();
    return 1;
  }
  if (id == kStepList) {
    if (code == kNotifyEditEnded && steps_ && steps_->GetCurSel() >= 0) {
      steps_changed_ = true;
      SaveSteps();
    }
    return 1;
  }
  if (code != kNotifyClick) return 0;
  switch (id) {
    case kNew:
      NewMacro();
      return 1;
    case kDelete:
      DeleteMacro();
      return 1;
    case kCopy:
      CopyMacro();
      return 1;
    case kRename:
      StartRename();
      return 1;
    case kImport:
      ImportMacro();
      return 1;
    case kExport:
      ExportMacro();
      return 1;
    case kMeasuredDelays:
    case kNoDelays:
    case kFixedDelays:
      if (tumi::MControl* fixed = Control(kFixedDelay)) fixed->SetEnabled(id == kFixedDelays);
      StorePlayback();
      return 1;
    case kInsertKey:
    case kInsertMouse:
    case kInsertDelay:
      ShowInsertKind(id);
      return 1;
    case kInsert:
      InsertStep();
      return 1;
    case kStartRecording:
      StartRecording();
      return 1;
    case kStopRecording:
      StopRecording();
      return 1;
    case kStepUp:
      MoveStep(-1);
      return 1;
    case kStepDown:
      MoveStep(1);
      return 1;
    case kStepDelete:
      DeleteStep();
      return 1;
    case kSave:
      SaveSteps();
      return 1;
    default:
      return 0;
  }
}

bool MacroPage::OnWindowMessage(std::uint32_t message, std::uintptr_t /*wparam*/,
                                std::intptr_t lparam) {
  if (message == kMenuMessage) {
    switch (lparam) {
      case kMenuNew:
        NewMacro();
        break;
      case kMenuDelete:
        DeleteMacro();
        break;
      case kMenuRename:
        StartRename();
        break;
      case kMenuCopy:
      case 606:
        // The menu reports the press and the release of its item: copy once.
        if (menu_open_) {
          menu_open_ = false;
          CopyMacro();
        }
        break;
      default:
        break;
    }
    return true;
  }
  // Keys recorded from the X server also reach the focused window: ours must
  // not act on them (Enter would press the focused button).
  if (recorder_.IgnoresWindowKeys() && IsKeyMessage(message)) return true;
  return false;
}

}  // namespace tessaro
