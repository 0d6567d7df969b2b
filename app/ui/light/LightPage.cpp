#include "app/ui/light/LightPage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

#include "app/device/DeviceDescription.h"
#include "app/link/KeyboardCommands.h"
#include "app/shell/Application.h"
#include "app/shell/Language.h"
#include "app/store/ConfigStore.h"
#include "app/store/StoreDefaults.h"
#include "app/ui/ControlAccess.h"
#include "app/ui/PageHost.h"
#include "app/ui/light/LightIds.h"
#include "uilib/controls/CCheckButton.h"
#include "uilib/controls/CColorButton.h"
#include "uilib/controls/CRadioButton.h"
#include "uilib/controls/CirclePalette.h"
#include "uilib/controls/MComboBox.h"
#include "uilib/controls/MEdit.h"
#include "uilib/controls/MPanel.h"
#include "uilib/controls/MSlider.h"
#include "uilib/core/CArea.h"
#include "uilib/core/MControlFont.h"
#include "uilib/core/Manager.h"
#include "uilib/core/TextStyle.h"
#include "uilib/keyboard/DListBox.h"
#include "uilib/keyboard/KeyboardCtrl.h"

namespace tessaro {

using namespace light;

namespace {

constexpr unsigned kNotifyClick = tumi::kNotifyActivated;

// The seven colours of the palettes, in button order.
constexpr std::array<uint32_t, 7> kColours = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                              0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr uint32_t kBlack = 0x000000;
constexpr const char* kColourfulImage = "btn_colorful.png";

constexpr int kSettingsTitle = 82;
constexpr int kBrightnessText = 83;
constexpr int kSpeedText = 84;
constexpr int kDirectionText = 85;
constexpr int kSlotText = 86;
constexpr int kApplyText = 87;
constexpr int kColourText = 89;
constexpr int kLightColourText = 90;
constexpr int kColourfulText = 91;
constexpr int kMusicLayerText = 101;
constexpr int kAreaText = 541;

// The music labels 135 to 149 and their language keys.
constexpr std::array<int, 8> kMusicLabelTexts = {100, 102, 104, 105, 100, 103, 104, 89};
struct ComboItem {
  long data;
  int text;  // a language key; 0 for the data in ms
};
constexpr ComboItem kForegroundItems[] = {{9, 106},  {13, 107}, {14, 108}, {17, 109},
                                          {19, 110}, {1, 111},  {2, 112},  {3, 113},
                                          {4, 114},  {5, 115},  {7, 118}};
constexpr ComboItem kBackgroundItems[] = {{0, 117},  {1, 111},  {2, 112},  {3, 113},
                                          {4, 114},  {7, 118},  {5, 115},  {9, 106},
                                          {13, 107}, {14, 108}, {17, 109}, {19, 110}};
constexpr ComboItem kSourceItems[] = {{1, 120}, {2, 121}};
constexpr ComboItem kRefreshItems[] = {{33, 0}, {66, 0}, {99, 0}};

constexpr tumi::Argb kLabelColour = 0xFFC8D0D8;

bool InRange(unsigned id, unsigned first, unsigned count) {
  return id >= first && id < first + count;
}

unsigned AreaLabel(int area) {
  return kAreaFirst + static_cast<unsigned>((area - 1) * kAreaSize);
}

}  // namespace

LightPage::LightPage(PageHost& host) : host_(host) {}

tumi::MControl* LightPage::Control(unsigned id) const {
  return panel_ ? panel_->GetControl(id) : nullptr;
}

// ---------------------------------------------------------------------------
// Making and placing the controls.

void LightPage::Create(tumi::MPanel& page) {
  panel_ = &page;
  CreateModeControls(page);
  CreateColourControls(page);
  CreateMusicControls(page);
  CreateAreaControls(page);
  Relabel();
  ShowSections();
}

namespace {

tumi::MControl* MakeText(tumi::MPanel& page, unsigned id, tumi::Argb colour = kLabelColour,
                         int size = 14) {
  tumi::MControl* control = page.CreateControl("MText", id, {});
  if (auto* text = dynamic_cast<tumi::MControlFont*>(control)) {
    text->SetVAlignment(tumi::kAlignVCenter);
    text->SetFont(tumi::Manager::GetFontName(), size, tumi::kFontRegular);
    text->SetTextColor(colour);
    text->SetRresponse(0);
  }
  return control;
}

void MakeSlider(tumi::MPanel& page, unsigned id, int position, int maximum) {
  if (auto* slider = dynamic_cast<tumi::MSlider*>(page.CreateControl("MSlider", id, {}))) {
    slider->SetImage("img_slider_back.png", 1);
    slider->SetThumbImage("img_thumb.png");
    slider->SetShowText(0);
    slider->SetMinProgress(0);
    slider->SetMaxProgress(maximum);
    slider->SetProgress(position);
  }
}

void MakeColourButton(tumi::MPanel& page, unsigned id, uint32_t colour, const std::string& group,
                      const char* image = nullptr) {
  auto* button = dynamic_cast<tumi::CColorButton*>(page.CreateControl("CColorButton", id, {}));
  if (!button) return;
  button->SetColor(colour);
  button->SetGroupName(group);
  if (image) button->SetImage(image, 1);
}

void MakeCombo(tumi::MPanel& page, unsigned id) {
  if (auto* combo = dynamic_cast<tumi::MComboBox*>(page.CreateControl("MComboBox", id, {}))) {
    combo->SetImage("img_combobox.png", 4);
    combo->SetFont(tumi::Manager::GetFontName(), 13, tumi::kFontRegular);
    combo->SetTextColor(0xFFE8EDF2);
  }
}

void FillCombo(tumi::MControl* control, std::span<const ComboItem> items) {
  auto* combo = dynamic_cast<tumi::MComboBox*>(control);
  if (!combo) return;
  const int selected = std::max(combo->GetCurSel(), 0);
  combo->DelAllItems();
  for (const ComboItem& item : items) {
    combo->AddItem(item.text != 0 ? GetText(item.text) : std::to_string(item.data) + "ms",
                   item.data);
  }
  combo->SetCurSel(selected);
}

}  // namespace

void LightPage::CreateModeControls(tumi::MPanel& page) {
  if (auto* backing = dynamic_cast<tumi::CArea*>(page.CreateArea("CArea", kBacking, {}))) {
    backing->SetTransparent(255, 255, 0x1D1711);
    backing->SetFrame(1, 0xFF26303A);
  }
  if (auto* list = dynamic_cast<tumi::DListBox*>(page.CreateControl("DListBox", kModeList, {}))) {
    list->SetImage("icon\\icon_circle.png", 2);
  }
  picture_ = dynamic_cast<tumi::KeyboardCtrl*>(page.CreateControl("KeyboardCtrl", kPicture, {}));
  if (picture_) picture_->SetKeyboardCtrlMode(tumi::kKeyboardModePreview);
  picture_target_.Attach(picture_);
  if (auto* backing = dynamic_cast<tumi::CArea*>(page.CreateArea("CArea", kSettingsBacking, {}))) {
    backing->SetTransparent(255, 255, 0x1D1711);
    backing->SetFrame(1, 0xFF26303A);
  }
  for (unsigned id : {kBrightnessLabel, kSpeedLabel, kDirectionLabel}) MakeText(page, id);
  MakeSlider(page, kBrightness, 4, 4);
  MakeSlider(page, kSpeed, 3, 4);
  const struct {
    unsigned id;
    const char* image;
    const char* group;
  } directions[] = {{kLeft, "btn_direction_left.png", "IDC_LIGHT_STC_DIRECTION1"},
                    {kRight, "btn_direction_right.png", "IDC_LIGHT_STC_DIRECTION1"},
                    {kUp, "btn_direction_top.png", "IDC_LIGHT_STC_DIRECTION2"},
                    {kDown, "btn_direction_bottom.png", "IDC_LIGHT_STC_DIRECTION2"}};
  for (const auto& d : directions) {
    if (auto* radio =
            dynamic_cast<tumi::CRadioButton*>(page.CreateControl("CRadioButton", d.id, {}))) {
      radio->SetImage(d.image, 8);
      radio->SetGroupName(d.group);
    }
  }
  MakeCombo(page, kSlotList);
  if (auto* apply = dynamic_cast<tumi::MControlFont*>(page.CreateControl("MButton", kApply, {}))) {
    apply->SetImage("btn_apply.png", 4);
    apply->SetAlignment(tumi::kAlignCenter, tumi::kAlignVCenter);
    apply->SetTextColor(0xFFFFFFFF);
  }
  const struct {
    unsigned label;
    unsigned first;
    uint32_t first_colour;
    const char* first_image;
    const char* group;
  } palettes[] = {
      {kPalette1Label, kPalette1First, kBlack, kColourfulImage, "IDC_LIGHT_STC_COLORS"},
      {kPalette2Label, kPalette2First, kBlack, nullptr, "IDC_LIGHT_STC_COLORSS"},
      {kPalette3Label, kPalette3First, kBlack, kColourfulImage, "IDC_LIGHT_STC_COLORSSS"}};
  for (const auto& p : palettes) {
    MakeText(page, p.label);
    MakeColourButton(page, p.first, p.first_colour, p.group, p.first_image);
    for (unsigned i = 0; i < kColours.size(); ++i) {
      MakeColourButton(page, p.first + 1 + i, kColours[i], p.group);
    }
  }
}

void LightPage::CreateColourControls(tumi::MPanel& page) {
  MakeColourButton(page, kColourButton, 0x0000FF, "IDC_CUSTOMLIGHT_STC_LIGHTCOLOR");
  if (auto* box =
          dynamic_cast<tumi::CCheckButton*>(page.CreateControl("CCheckButton", kColourful, {}))) {
    box->SetImage("btn_checkbox.png", 8);
    box->SetTextColor(kLabelColour);
  }
  MakeText(page, kColourLabel);
  if (auto* backing = dynamic_cast<tumi::CArea*>(page.CreateArea("CArea", kRgbBacking, {}))) {
    backing->SetTransparent(255, 255, 0x211A13);
    backing->SetFrame(1, 0xFF26303A);
  }
  if (auto* wheel =
          dynamic_cast<tumi::CirclePalette*>(page.CreateControl("CirclePalette", kWheel, {}))) {
    wheel->SetImage("img_circlepalette.png");
  }
  constexpr std::array<int, 3> kStart = {255, 225, 0};
  for (unsigned c = 0; c < 3; ++c) {
    if (auto* label = MakeText(page, kRedLabel + c, kLabelColour, 15)) {
      SetControlText(label, std::string(1, "RGB"[c]));
    }
    MakeSlider(page, kRed + c, kStart[c], 255);
    if (auto* edit = dynamic_cast<tumi::MEdit*>(page.CreateControl("MEdit", kRedEdit + c, {}))) {
      edit->SetImage("img_edit.png", 4);
      edit->SetNumberOnly(1);
      edit->SetLimitText(3);
      edit->SetTextColor(0xFFE8EDF2);
      edit->SetEditText(std::to_string(kStart[c]));
    }
  }
  for (unsigned i = 0; i < kDefaultColours; ++i) {
    const uint32_t colour = i == 0 || i + 1 == kDefaultColours ? kBlack : kColours[i - 1];
    MakeColourButton(page, kDefaultColourFirst + i, colour, "IDC_LIGHT_STC_DEFAULTCOLOR");
  }
}

void LightPage::CreateMusicControls(tumi::MPanel& page) {
  for (unsigned i = 0; i < kMusicLabelTexts.size(); ++i) MakeText(page, kMusicLabelFirst + 2 * i);
  for (unsigned id : {kForeground, kBackground, kSource, kRefresh}) MakeCombo(page, id);
  MakeSlider(page, kAmplitude, 60, 100);
  MakeSlider(page, kBackgroundBrightness, 100, 100);
  MakeSlider(page, kGain, 100, 100);
  for (unsigned i = 0; i < kMusicColours; ++i) {
    MakeColourButton(page, kMusicColourFirst + i, kColours[i], "IDC_LIGHT_STC_MUSICCOLORS");
  }
}

void LightPage::CreateAreaControls(tumi::MPanel& page) {
  for (int area = 1; area <= kColourAreas; ++area) {
    const unsigned label = AreaLabel(area);
    MakeText(page, label);
    const std::string group = "IDC_LIGHT_CUSTOM_STC_AREA" + std::to_string(area);
    for (unsigned i = 0; i < kAreaColours; ++i) {
      MakeColourButton(page, label + 1 + i, kColours[i], group);
    }
  }
}

void LightPage::Relabel() {
  SetControlText(Control(kSettingsBacking), GetText(kSettingsTitle));
  SetControlText(Control(kBrightnessLabel), GetText(kBrightnessText));
  SetControlText(Control(kSpeedLabel), GetText(kSpeedText));
  SetControlText(Control(kDirectionLabel), GetText(kDirectionText));
  for (unsigned label : {kPalette1Label, kPalette2Label, kPalette3Label}) {
    SetControlText(Control(label), GetText(kColourText));
  }
  SetControlText(Control(kApply), GetText(kApplyText));
  SetControlText(Control(kColourLabel), GetText(kLightColourText));
  SetControlText(Control(kColourful), GetText(kColourfulText));
  if (auto* slots = dynamic_cast<tumi::MComboBox*>(Control(kSlotList))) {
    const int selected = std::max(slots->GetCurSel(), 0);
    slots->DelAllItems();
    for (int slot = 1; slot <= kSlots; ++slot) {
      slots->AddItem(GetText(kSlotText) + " " + std::to_string(slot), slot);
    }
    slots->SetCurSel(selected);
  }
  for (unsigned i = 0; i < kMusicLabelTexts.size(); ++i) {
    SetControlText(Control(kMusicLabelFirst + 2 * i), GetText(kMusicLabelTexts[i]));
  }
  FillCombo(Control(kForeground), kForegroundItems);
  FillCombo(Control(kBackground), kBackgroundItems);
  FillCombo(Control(kSource), kSourceItems);
  FillCombo(Control(kRefresh), kRefreshItems);
  for (int area = 1; area <= kColourAreas; ++area) {
    SetControlText(Control(AreaLabel(area)), GetText(kAreaText + area - 1));
  }
  // The mode names follow the language too.
  if (auto* list = dynamic_cast<tumi::DListBox*>(Control(kModeList))) {
    for (int row = 0; row < list->GetItemCount(); ++row) {
      LightSetting setting;
      if (host_.Store().GetLightSetting(kLightProfile, static_cast<int>(list->GetItemData(row)),
                                        setting)) {
        list->ModifyItemString(row, GetText(std::atoi(setting.name.c_str())));
      }
    }
  }
}

void LightPage::Place(const tumi::Rect& area) {
  area_ = area;
  auto at = [&](unsigned id, int left, int top, int width, int height) {
    if (tumi::MControl* c = Control(id)) {
      c->SetRect(tumi::Rect::FromSize(area.left + left, area.top + top, width, height));
    }
  };
  at(kBacking, 17, 60, 182, area.Height() - 112);
  at(kModeList, 18, 61, 180, area.Height() - 114);
  if (picture_) {
    if (const std::optional<tumi::Rect> place = host_.PictureRect(KeyboardPicture::kLightPage)) {
      picture_->SetRect({area.left + place->left, area.top + place->top, area.left + place->right,
                         area.top + place->bottom});
    } else {
      at(kPicture, 232, 62, 935, 287);
    }
  }
  at(kSettingsBacking, 217, 375, 966, area.Height() - 427);
  PlaceSettings(area);
}

// The settings sit in three columns of the settings area: sliders on the
// left, colours and directions in the middle, the free colour on the right.
// Only the sections of the shown mode take a place.
void LightPage::PlaceSettings(const tumi::Rect& area) {
  const int left = area.left + 240;
  const int middle = area.left + 556;
  const int right = area.left + 825;
  const int top = area.top + 375;
  struct Section {
    std::vector<unsigned> ids;  // the label first
    int kind;                   // 0 slider, 1 a row of buttons, 2 a combo
  };
  const bool music = (config_func_ & kLightMusic) != 0;
  const bool music_controls = music && !SecondGeneration();
  std::vector<std::vector<Section>> columns(3);
  auto add = [&](int column, Section section) { columns[column].push_back(std::move(section)); };
  auto row = [](unsigned label, unsigned first, unsigned count) {
    std::vector<unsigned> ids{label};
    for (unsigned i = 0; i < count; ++i) ids.push_back(first + i);
    return ids;
  };
  if (config_func_ & kLightBrightness) add(0, {{kBrightnessLabel, kBrightness}, 0});
  if (config_func_ & kLightSpeed) add(0, {{kSpeedLabel, kSpeed}, 0});
  if (config_func_ & kLightPalette1) add(1, {row(kPalette1Label, kPalette1First, 8), 1});
  if (config_func_ & kLightPalette2) add(1, {row(kPalette2Label, kPalette2First, 8), 1});
  if (config_func_ & kLightPalette3) add(1, {row(kPalette3Label, kPalette3First, 8), 1});
  if (config_func_ & (kLightOneColor | kLightPerKeyColors)) {
    add(1, {{kColourLabel, kColourButton, kColourful}, 1});
  }
  if (config_func_ & kLightPerKeyColors) add(1, {{0, kSlotList, kApply}, 2});
  if (config_func_ & kLightDirectionLeftRight) add(1, {{kDirectionLabel, kLeft, kRight}, 1});
  if (config_func_ & kLightDirectionUpDown) add(1, {{kDirectionLabel, kUp, kDown}, 1});
  if (music_controls) {
    add(0, {{135, kForeground}, 2});
    add(0, {{137, kAmplitude}, 0});
    add(0, {{139, kBackground}, 2});
    add(1, {{141, kBackgroundBrightness}, 0});
  }
  if (music) {
    add(music_controls ? 1 : 0, {{143, kSource}, 2});
    add(music_controls ? 1 : 0, {{145, kGain}, 0});
    add(music_controls ? 2 : 1, {{147, kRefresh}, 2});
    add(music_controls ? 2 : 1, {row(149, kMusicColourFirst, kMusicColours), 1});
  }
  if (config_func_ & kLightColorAreas) {
    for (int a = 1; a <= kColourAreas; ++a) {
      add(a <= 3 ? 0 : 1, {row(AreaLabel(a), AreaLabel(a) + 1, kAreaColours), 1});
    }
  }
  const int xs[3] = {left, middle, right};
  const int widths[3] = {270, 250, 330};
  for (int c = 0; c < 3; ++c) {
    const auto& sections = columns[c];
    // Two sections sit where the eye expects them; more share the height.
    const int step = sections.size() <= 2 ? 78 : 72;
    int y = top + (sections.size() <= 2 ? 48 : 24);
    for (const Section& s : sections) {
      if (tumi::MControl* label = s.ids[0] != 0 ? Control(s.ids[0]) : nullptr) {
        label->SetRect(tumi::Rect::FromSize(xs[c], y, widths[c], 22));
      }
      const int control_top = y + 26;
      switch (s.kind) {
        case 0:
          if (tumi::MControl* slider = Control(s.ids[1])) {
            slider->SetRect(tumi::Rect::FromSize(xs[c], control_top - 4, widths[c] - 4, 36));
          }
          break;
        case 1: {
          int x = xs[c];
          for (size_t i = 1; i < s.ids.size(); ++i) {
            tumi::MControl* button = Control(s.ids[i]);
            if (!button) continue;
            const bool direction = s.ids[i] >= kLeft && s.ids[i] <= kDown;
            const bool check = s.ids[i] == kColourful;
            const int width = direction ? 44 : check ? 160 : s.ids[i] == kColourButton ? 40 : 28;
            button->SetRect(tumi::Rect::FromSize(x, control_top, width, direction ? 32 : 28));
            x += width + (direction ? 8 : 7);
          }
          break;
        }
        case 2: {
          int x = xs[c];
          for (size_t i = 1; i < s.ids.size(); ++i) {
            if (tumi::MControl* combo = Control(s.ids[i])) {
              const int width = s.ids[i] == kApply ? 100 : 140;
              combo->SetRect(tumi::Rect::FromSize(x, control_top - (s.ids[0] ? 0 : 26), width,
                                                  s.ids[i] == kApply ? 36 : 32));
              x += width + 12;
            }
          }
          break;
        }
      }
      y += step;
    }
  }
  // The free colour: the wheel, R/G/B and the default colours.
  const int panel_left = area.left + 825;
  const int panel_top = top + 15;
  auto at = [&](unsigned id, int x, int y, int w, int h) {
    if (tumi::MControl* c = Control(id)) c->SetRect(tumi::Rect::FromSize(x, y, w, h));
  };
  at(kRgbBacking, panel_left, panel_top, 343, 212);
  at(kWheel, panel_left + 13, panel_top + 36, 140, 140);
  for (int c = 0; c < 3; ++c) {
    const int y = panel_top + 26 + c * 44;
    at(kRedLabel + c, panel_left + 173, y, 16, 30);
    at(kRed + c, panel_left + 190, y - 3, 90, 36);
    at(kRedEdit + c, panel_left + 281, y, 48, 30);
  }
  for (int i = 0; i < kDefaultColours; ++i) {
    at(kDefaultColourFirst + i, panel_left + 173 + i * 18, panel_top + 164, 14, 14);
  }
}

// ---------------------------------------------------------------------------
// Loading and showing.

void LightPage::Refresh() {
  Load();
}

void LightPage::Load() {
  const DeviceDescription* description = host_.Description();
  if (description) {
    DefaultLights defaults;
    for (const LightModeTemplate& mode : description->light_modes) {
      defaults.modes.push_back({mode.name, mode.mode, mode.attribute});
    }
    defaults.default_mode = description->light.mode;
    defaults.default_brightness = description->light.brightness;
    defaults.default_speed = description->light.speed;
    StoreDefaults::AddLightSettings(host_.Store(), kLightProfile, defaults);
  }
  FillModeList();
}

void LightPage::FillModeList() {
  auto* list = dynamic_cast<tumi::DListBox*>(Control(kModeList));
  if (!list) return;
  list->DeleteAllItems();
  std::vector<LightSetting> settings;
  host_.Store().LoadLightSettings(kLightProfile, settings);
  const int connection = host_.ConnectionMode();
  const bool wireless = connection == 1 || connection == 2;
  for (const LightSetting& setting : settings) {
    // The music level needs the wire: a music-only mode is not offered without it.
    if (wireless && setting.config_func == kLightMusic) continue;
    list->AddString(GetText(std::atoi(setting.name.c_str())), static_cast<uint32_t>(setting.mode),
                    0);
  }
  const int active = host_.Store().GetActiveLightMode(kLightProfile);
  if (list->SetCurData(static_cast<uint32_t>(active)) < 0 && list->GetItemCount() > 0) {
    list->SetCurSel(0);
  }
  if (list->GetItemCount() > 0) ShowMode();
}

bool LightPage::ShowMode() {
  auto* list = dynamic_cast<tumi::DListBox*>(Control(kModeList));
  if (!list || list->GetCurSel() < 0) return false;
  const int mode = static_cast<int>(list->GetCurData());
  LightSetting setting;
  if (!host_.Store().GetLightSetting(kLightProfile, mode, setting)) return false;
  mode_ = mode;
  config_func_ = setting.config_func;
  host_.Store().SetActiveLightMode(kLightProfile, mode);
  if (picture_) picture_->SetKeyboardCtrlMode(tumi::kKeyboardModePreview);
  screen_sync_ = false;
  music_running_ = false;
  ShowSections();
  LoadControls(setting);
  if (config_func_ & kLightPerKeyColors) {
    if (picture_) picture_->SetKeyboardCtrlMode(tumi::kKeyboardModePaint);
    LoadCustomColours(ConfigStore::kCustomLightId);
    ShowColour(static_cast<uint32_t>(setting.color_value), 0);
    if (picture_) picture_->SetCustomColor(static_cast<uint32_t>(setting.color_value));
  }
  if (config_func_ & kLightMusic) {
    LoadMusicLayer();
    if (picture_) picture_->SetKeyboardCtrlMode(tumi::kKeyboardModeMusic);
    music_running_ = true;
  }
  if (config_func_ & kLightScreenSync) {
    if (picture_) picture_->SetKeyboardCtrlMode(tumi::kKeyboardModeMusic);
    screen_sync_ = true;
  }
  UpdateEngines();
  return true;
}

void LightPage::ShowSections() {
  const int bits = config_func_;
  const bool custom = (bits & kLightPerKeyColors) != 0;
  const bool music = (bits & kLightMusic) != 0;
  const bool music_controls = music && !SecondGeneration();
  auto show = [&](unsigned first, unsigned last, bool visible) {
    for (unsigned id = first; id <= last; ++id) ShowControl(Control(id), visible);
  };
  show(kBrightnessLabel, kBrightness, bits & kLightBrightness);
  show(kSpeedLabel, kSpeed, bits & kLightSpeed);
  ShowControl(Control(kDirectionLabel), bits & (kLightDirectionLeftRight | kLightDirectionUpDown));
  show(kLeft, kRight, bits & kLightDirectionLeftRight);
  show(kUp, kDown, bits & kLightDirectionUpDown);
  show(kPalette1Label, kPalette1First + 7, bits & kLightPalette1);
  show(kPalette2Label, kPalette2First + 7, bits & kLightPalette2);
  show(kPalette3Label, kPalette3First + 7, bits & kLightPalette3);
  show(kSlotList, kApply, custom);
  ShowControl(Control(kColourButton), custom || (bits & kLightOneColor));
  ShowControl(Control(kColourLabel), custom || (bits & kLightOneColor));
  ShowControl(Control(kColourful), !custom && (bits & kLightOneColor));
  show(kRgbBacking, kDefaultColourFirst + kDefaultColours - 1, custom || (bits & kLightFreeColor));
  show(kMusicLabelFirst, kBackgroundBrightness, music_controls);
  show(143, kMusicColourFirst + kMusicColours - 1, music);
  show(kAreaFirst, kLast, bits & kLightColorAreas);
  PlaceSettings(area_);
}

void LightPage::LoadControls(const LightSetting& s) {
  auto slider = [&](unsigned id, int value) {
    if (auto* c = dynamic_cast<tumi::MSlider*>(Control(id))) c->SetProgress(value);
  };
  slider(kBrightness, SliderValue(s.brightness, s.config_func));
  slider(kSpeed, SliderValue(s.speed, s.config_func));
  if (picture_) picture_->SetLightSpeed(SliderValue(s.speed, s.config_func));
  const bool second = SecondGeneration();
  const struct {
    unsigned id;
    Direction button;
  } directions[] = {{kLeft, Direction::kLeft},
                    {kRight, Direction::kRight},
                    {kUp, Direction::kUp},
                    {kDown, Direction::kDown}};
  for (const auto& d : directions) {
    if (auto* radio = dynamic_cast<tumi::CRadioButton*>(Control(d.id))) {
      radio->SetControlCheck(Selects(d.button, s.direction, second) ? 1 : 0);
      radio->UpdateControl(1, 0);
    }
  }
  if (auto* button = dynamic_cast<tumi::CColorButton*>(Control(kColourButton))) {
    button->SetColor(static_cast<uint32_t>(s.color_value));
  }
  if (auto* box = dynamic_cast<tumi::CCheckButton*>(Control(kColourful))) {
    box->SetCheck(s.colorful == 1 ? 1 : 0);
  }
  if (picture_) picture_->SetLightModeColor(s.colorful == 1, static_cast<uint32_t>(s.color_value));
  ShowColour(s.colorful == 1 ? RgbColour(255, 0, 0) : static_cast<uint32_t>(s.color_value),
             kColourButton);
  for (unsigned first : {kPalette1First, kPalette2First, kPalette3First}) {
    for (unsigned i = 0; i < kPaletteSize; ++i) {
      if (auto* b = dynamic_cast<tumi::CColorButton*>(Control(first + i))) {
        b->SetControlCheck(static_cast<int>(i) == s.colorindex ? 1 : 0);
        b->UpdateControl(1, 0);
      }
    }
  }
  if (s.config_func & kLightColorAreas) {
    for (int area = 1; area <= kColourAreas; ++area) {
      const int place = AreaColour(s, area);
      for (unsigned i = 0; i < kAreaColours; ++i) {
        if (auto* b = dynamic_cast<tumi::CColorButton*>(Control(AreaLabel(area) + 1 + i))) {
          b->SetControlCheck(static_cast<int>(i) == place ? 1 : 0);
          b->UpdateControl(1, 0);
        }
      }
    }
  }
}

void LightPage::LoadCustomColours(int light_id) {
  if (!picture_) return;
  std::vector<KeyColor> colours;
  host_.Store().LoadKeyColors(light_id, colours);
  // Keys without a stored colour are dark: a click lights them.
  picture_->ResetAllItemsColor(0);
  for (const KeyColor& colour : colours) {
    picture_->SetKeyColor(static_cast<uint32_t>(colour.key_code),
                          static_cast<uint32_t>(colour.key_rgb));
  }
  picture_->UpdateControl(1, 0);
}

void LightPage::LoadMusicLayer() {
  ConfigStore& store = host_.Store();
  if (store.CountMusicLayers() == 0) {
    const DeviceDescription* description = host_.Description();
    StoreDefaults::AddMusicLayer(store, GetText(kMusicLayerText),
                                 description && description->light.rgb_keyboard);
  }
  MusicLayer layer;
  if (!store.GetMusicLayer(store.GetSelectedMusicLayer(), layer)) return;
  auto select = [&](unsigned id, long data) {
    if (auto* combo = dynamic_cast<tumi::MComboBox*>(Control(id))) {
      if (combo->SelectData(data) < 0) combo->SetCurSel(0);
    }
  };
  select(kForeground, layer.foremode);
  select(kBackground, layer.backmode);
  if (auto* s = dynamic_cast<tumi::MSlider*>(Control(kAmplitude))) {
    s->SetProgress(layer.fore_amplitude / 5);
  }
  if (auto* s = dynamic_cast<tumi::MSlider*>(Control(kBackgroundBrightness))) {
    s->SetProgress(layer.backb_right);
  }
  if (LightEngines* engines = Engines()) {
    engines->SetMusicPatterns(
        {layer.foremode, layer.fore_amplitude, layer.backmode, layer.backb_right});
  }
}

void LightPage::UpdateEngines() {
  page_shown_ = shown_;
  shown_config_func_ = config_func_;
  LightEngines* engines = Engines();
  if (!engines) return;
  engines->SetMusicParameters(music_.source, music_.gain, music_.colour);
  engines->SetRefreshPeriod(music_.refresh);
  engines->ShowMode(shown_, config_func_);
  // A stream that just started wants the worker's idle ticks.
  host_.WakeWorker();
}

std::optional<platform::Milliseconds> LightPage::IdlePeriod() const {
  LightEngines* engines = Engines();
  return engines ? engines->IdlePeriod() : std::nullopt;
}

void LightPage::OnShown() {
  shown_ = true;
  UpdateEngines();
}

void LightPage::OnHidden() {
  shown_ = false;
  UpdateEngines();
}

void LightPage::SetSliderMaxima(int brightness_max, int speed_max) {
  if (auto* s = dynamic_cast<tumi::MSlider*>(Control(kBrightness))) {
    s->SetMaxProgress(brightness_max);
  }
  if (auto* s = dynamic_cast<tumi::MSlider*>(Control(kSpeed))) s->SetMaxProgress(speed_max);
}

// ---------------------------------------------------------------------------
// Changes.

std::optional<LightSetting> LightPage::ReadSetting() const {
  LightSetting setting;
  if (mode_ == 0 || !host_.Store().GetLightSetting(kLightProfile, mode_, setting)) {
    return std::nullopt;
  }
  return setting;
}

template <typename Change>
bool LightPage::Edit(Change change, bool write) {
  std::optional<LightSetting> setting = ReadSetting();
  if (!setting) return false;
  change(*setting);
  if (!host_.Store().UpdateLightSetting(kLightProfile, mode_, *setting)) return false;
  if (write) QueueLightWrite();
  return true;
}

void LightPage::QueueLightWrite() {
  // A write that has not started yet reads the setting stored just now.
  if (write_waiting_.exchange(true)) return;
  host_.QueueTask(DeviceTask::kWriteLightSetting);
  // The call returns once the worker is done with the task (or dropped it).
  write_waiting_ = false;
}

long LightPage::OnNotify(unsigned id, unsigned code, std::uintptr_t /*wparam*/,
                         std::intptr_t lparam) {
  if (id == kModeList) {
    if (code == kNotifyClick) OnModeChosen();
    return 1;
  }
  if (id == kPicture) {
    if (code == kNotifyClick && picture_ &&
        picture_->GetKeyboardCtrlMode() == tumi::kKeyboardModePaint && lparam != 0) {
      OnPainted();
    }
    return 1;
  }
  if (id == kWheel) {
    OnColour(static_cast<uint32_t>(lparam), kWheel);
    return 1;
  }
  if (InRange(id, kRedEdit, 3)) {
    if (code == tumi::kNotifyTextChanged || code == tumi::kNotifyEditEnded) OnRgbEdit(id);
    if (code == tumi::kNotifyEditEnded) {
      auto value = [&](unsigned c) {
        auto* s = dynamic_cast<tumi::MSlider*>(Control(kRed + c));
        return s ? s->GetProgress() : 0;
      };
      OnColour(RgbColour(value(0), value(1), value(2)), kRedEdit);
    }
    return 1;
  }
  if (code != kNotifyClick) return 0;
  if (id == kBrightness || id == kSpeed) {
    OnSlider(id);
  } else if (id >= kLeft && id <= kDown) {
    OnDirection(id);
  } else if (InRange(id, kPalette1First, kPaletteSize)) {
    OnPalette(id, kPalette1First);
  } else if (InRange(id, kPalette2First, kPaletteSize)) {
    OnPalette(id, kPalette2First);
  } else if (InRange(id, kPalette3First, kPaletteSize)) {
    OnPalette(id, kPalette3First);
  } else if (id == kSlotList) {
    OnSlotChosen();
  } else if (id == kColourful) {
    OnColourful();
  } else if (InRange(id, kRed, 3)) {
    auto value = [&](unsigned c) {
      auto* s = dynamic_cast<tumi::MSlider*>(Control(kRed + c));
      return s ? s->GetProgress() : 0;
    };
    OnColour(RgbColour(value(0), value(1), value(2)), kRed);
  } else if (InRange(id, kDefaultColourFirst, kDefaultColours)) {
    if (auto* b = dynamic_cast<tumi::CColorButton*>(Control(id))) OnColour(b->GetColor(), id);
  } else if (id >= kMusicLabelFirst && id < kMusicColourFirst + kMusicColours) {
    OnMusic(id);
  } else if (id > kAreaFirst && id <= kLast) {
    OnArea(id);
  } else {
    return 0;
  }
  return 1;
}

void LightPage::OnModeChosen() {
  // A setting the store cannot give changes nothing and writes nothing.
  if (!ShowMode()) return;
  const bool custom = (config_func_ & kLightPerKeyColors) != 0;
  if ((config_func_ & kLightMusic) && !custom) {
    if (SecondGeneration()) TakeMusicParameters();
    return;
  }
  if ((config_func_ & kLightScreenSync) && !custom) return;
  // The first generation selects a newly chosen mode before its parameters.
  host_.Commands().ClearModeSelect();
  QueueLightWrite();
}

void LightPage::OnSlider(unsigned id) {
  auto* slider = dynamic_cast<tumi::MSlider*>(Control(id));
  if (!slider) return;
  const int value = slider->GetProgress();
  if (id == kSpeed && picture_) picture_->SetLightSpeed(value);
  Edit([&](LightSetting& s) {
    int32_t& field = id == kBrightness ? s.brightness : s.speed;
    field = WithSliderValue(field, value, s.config_func);
  });
}

void LightPage::OnDirection(unsigned id) {
  static constexpr Direction kButtons[] = {Direction::kLeft, Direction::kRight, Direction::kUp,
                                           Direction::kDown};
  const int value = DirectionValue(kButtons[id - kLeft], SecondGeneration());
  Edit([&](LightSetting& s) { s.direction = value; });
}

void LightPage::OnPalette(unsigned id, unsigned first) {
  Edit([&](LightSetting& s) { s.colorindex = static_cast<int32_t>(id - first); });
}

void LightPage::OnColourful() {
  auto* box = dynamic_cast<tumi::CCheckButton*>(Control(kColourful));
  auto* button = dynamic_cast<tumi::CColorButton*>(Control(kColourButton));
  if (!box) return;
  const bool colourful = box->GetCheck() != 0;
  const uint32_t colour = button ? button->GetColor() : 0;
  const bool custom = (config_func_ & kLightPerKeyColors) != 0;
  const bool stored = Edit([&](LightSetting& s) {
    s.colorful = colourful ? 1 : 0;
    if (!colourful) s.color_value = static_cast<int32_t>(colour);
  });
  if (stored && !custom && picture_) picture_->SetLightModeColor(colourful, colour);
}

// Shows one colour in every colour control but `from`, the one it came from.
void LightPage::ShowColour(uint32_t colour, unsigned from) {
  const int channels[3] = {RedOf(colour), GreenOf(colour), BlueOf(colour)};
  for (unsigned c = 0; c < 3; ++c) {
    if (from != kRed) {
      if (auto* s = dynamic_cast<tumi::MSlider*>(Control(kRed + c))) s->SetProgress(channels[c]);
    }
    if (auto* e = dynamic_cast<tumi::MEdit*>(Control(kRedEdit + c))) {
      e->SetEditText(std::to_string(channels[c]));
    }
  }
  if (auto* button = dynamic_cast<tumi::CColorButton*>(Control(kColourButton))) {
    button->SetColor(colour);
  }
}

void LightPage::OnColour(uint32_t colour, unsigned from) {
  ShowColour(colour, from);
  if (auto* box = dynamic_cast<tumi::CCheckButton*>(Control(kColourful))) box->SetCheck(0);
  if (config_func_ & kLightPerKeyColors) {
    if (picture_) picture_->SetCustomColor(colour);
    Edit([&](LightSetting& s) { s.color_value = static_cast<int32_t>(colour); }, false);
    return;
  }
  const bool stored = Edit([&](LightSetting& s) {
    s.colorful = 0;
    s.color_value = static_cast<int32_t>(colour);
  });
  if (stored && picture_) picture_->SetLightModeColor(false, colour);
}

// A channel typed into its edit moves its slider; a number beyond 255 is
// shown as 255.
void LightPage::OnRgbEdit(unsigned id) {
  auto* edit = dynamic_cast<tumi::MEdit*>(Control(id));
  if (!edit) return;
  const std::string text = edit->GetEditText();
  const int value = ChannelFromText(text);
  if (!text.empty() && text != std::to_string(value)) edit->SetEditText(std::to_string(value));
  if (auto* slider = dynamic_cast<tumi::MSlider*>(Control(kRed + (id - kRedEdit)))) {
    slider->SetProgress(value);
  }
}

void LightPage::OnPainted() {
  if (!picture_) return;
  std::vector<KeyColor> current;
  std::vector<KeyColor> slot;
  const int slot_id = ConfigStore::kCustomLightId + slot_;
  for (const tumi::KEY_INFO* key : picture_->GetKeyItems()) {
    KeyColor colour;
    colour.profile = kLightProfile;
    colour.light_id = ConfigStore::kCustomLightId;
    colour.key_code = static_cast<int32_t>(key->value);
    colour.key_rgb = static_cast<int32_t>(picture_->GetKeyColor(key->value));
    current.push_back(colour);
    colour.light_id = slot_id;
    slot.push_back(colour);
  }
  ConfigStore& store = host_.Store();
  // The picture's colours and the chosen slot's set change together.
  const bool stored = store.RunInTransaction([&] {
    return store.ReplaceCustomKeyColors(current) == static_cast<int>(current.size()) &&
           store.ReplaceKeyColors(slot_id, slot) == static_cast<int>(slot.size());
  });
  if (stored) host_.QueueTask(DeviceTask::kWriteCustomColors);
}

void LightPage::OnSlotChosen() {
  auto* slots = dynamic_cast<tumi::MComboBox*>(Control(kSlotList));
  if (!slots || slots->GetCurSel() < 0) return;
  slot_ = static_cast<int>(slots->GetItemData(slots->GetCurSel()));
  LoadCustomColours(ConfigStore::kCustomLightId + slot_);
  if (DeviceType() < KeyboardCommands::kStreamingTypesBelow) {
    if (std::optional<LightSetting> s = ReadSetting()) {
      host_.Commands().SendLightSlot(DeviceType(),
                                     {s->mode, s->colorindex, s->direction, s->speed, s->brightness,
                                      static_cast<uint32_t>(s->color_value), s->colorful},
                                     slot_);
    }
  } else if (CommandSetOf(DeviceType()) == CommandSet::kSecondGeneration) {
    // The light setting carries the slot.
    QueueLightWrite();
  }
}

void LightPage::OnArea(unsigned id) {
  const int area = static_cast<int>((id - kAreaFirst) / kAreaSize) + 1;
  const int place = static_cast<int>(id - AreaLabel(area)) - 1;
  if (place < 0) return;
  Edit([&](LightSetting& s) { StoreAreaColour(s, area, place); });
}

void LightPage::TakeMusicParameters() {
  auto data = [&](unsigned id, long fallback) {
    auto* combo = dynamic_cast<tumi::MComboBox*>(Control(id));
    return combo && combo->GetCurSel() >= 0 ? combo->GetItemData(combo->GetCurSel()) : fallback;
  };
  music_.source = static_cast<int>(data(kSource, 1));
  if (auto* gain = dynamic_cast<tumi::MSlider*>(Control(kGain))) {
    music_.gain = static_cast<float>(gain->GetProgress()) / 50.0f;
  }
  if (const long refresh = data(kRefresh, 0); refresh != 0)
    music_.refresh = static_cast<int>(refresh);
  UpdateEngines();
}

void LightPage::OnMusic(unsigned id) {
  if (InRange(id, kMusicColourFirst, kMusicColours)) {
    music_.colour = static_cast<int>(id - kMusicColourFirst);
    UpdateEngines();
    return;
  }
  if (id == kSource || id == kGain || id == kRefresh) {
    TakeMusicParameters();
    return;
  }
  ConfigStore& store = host_.Store();
  MusicLayer layer;
  if (!store.GetMusicLayer(store.GetSelectedMusicLayer(), layer)) return;
  auto data = [&](unsigned control) {
    auto* combo = dynamic_cast<tumi::MComboBox*>(Control(control));
    return combo && combo->GetCurSel() >= 0
               ? static_cast<int32_t>(combo->GetItemData(combo->GetCurSel()))
               : 0;
  };
  auto position = [&](unsigned control) {
    auto* slider = dynamic_cast<tumi::MSlider*>(Control(control));
    return slider ? slider->GetProgress() : 0;
  };
  switch (id) {
    case kForeground:
      layer.foremode = data(kForeground);
      break;
    case kAmplitude:
      layer.fore_amplitude = position(kAmplitude) * 5;
      break;
    case kBackground:
      layer.backmode = data(kBackground);
      break;
    case kBackgroundBrightness:
      layer.backb_right = position(kBackgroundBrightness);
      break;
    default:
      return;
  }
  // The picture's refresh pauses while the engine takes the new effect; the
  // engine reads its parameters once a frame, so nothing waits here.
  music_running_ = false;
  music_resume_at_ = (host_.Clock().Now() + kMusicPause).count();
  if (LightEngines* engines = Engines()) {
    engines->SetMusicPatterns(
        {layer.foremode, layer.fore_amplitude, layer.backmode, layer.backb_right});
  }
  music_running_ = true;
  store.UpdateMusicLayer(layer);
}

// ---------------------------------------------------------------------------
// The device worker's side.

void LightPage::RunTask(DeviceTask task) {
  switch (task) {
    case DeviceTask::kReloadFromDevice: {
      if (LightEngines* engines = Engines()) {
        if (const DeviceDescription* d = host_.Description()) {
          LightKeyLayout layout;
          layout.rows = d->row_count;
          layout.columns = d->column_count;
          for (int r = 0; r < LightKeyLayout::kMaxRows; ++r) {
            for (int c = 0; c < LightKeyLayout::kMaxColumns; ++c) {
              layout.key_matrix[r][c] = d->key_matrix[r][c];
            }
          }
          layout.light_slots = d->light_slots;
          engines->LoadLayout(layout, DeviceType(), host_.ConnectionMode());
        }
        engines->StartVisualizer();
      }
      host_.PostToUi([this] { Load(); });
      break;
    }
    case DeviceTask::kWriteLightSetting: {
      // From here on a change needs a task of its own.
      write_waiting_ = false;
      ConfigStore& store = host_.Store();
      LightSetting s;
      if (!store.GetLightSetting(kLightProfile, store.GetActiveLightMode(kLightProfile), s)) break;
      const LightParams params{s.mode,    s.colorindex, s.direction,
                               s.speed,   s.brightness, static_cast<uint32_t>(s.color_value),
                               s.colorful};
      if (!host_.Commands().WriteLightSetting(DeviceType(), host_.ConnectionMode(), params,
                                              KeyboardCommands::SlotFor(s.config_func, slot_))) {
        host_.KeyboardWriteFailed();
      }
      break;
    }
    case DeviceTask::kWriteCustomColors: {
      const DeviceDescription* d = host_.Description();
      std::vector<KeyColor> colours;
      host_.Store().LoadKeyColors(ConfigStore::kCustomLightId, colours);
      std::vector<PositionColor> positions;
      for (const KeyColor& colour : colours) {
        const int position = d ? d->LightSlotOf(static_cast<uint32_t>(colour.key_code)) : -1;
        if (position >= 0) positions.push_back({position, static_cast<uint32_t>(colour.key_rgb)});
      }
      if (!host_.Commands().WriteCustomColors(positions)) host_.KeyboardWriteFailed();
      break;
    }
    default:
      break;
  }
}

void LightPage::IdleTick() {
  LightEngines* engines = Engines();
  if (!engines) return;
  // The music picture keeps up, and opens or closes its capture, on every
  // tick: also on the one that follows leaving the music mode.
  engines->KeepUp();
  const int bits = shown_config_func_;
  if (!page_shown_ || DeviceType() >= KeyboardCommands::kStreamingTypesBelow) return;
  if ((bits & (kLightMusic | kLightScreenSync)) == 0) return;
  if ((bits & kLightMusic) && (!music_running_ || host_.Clock().Now().count() < music_resume_at_)) {
    return;
  }
  engines->IdleTick();
}

// ---------------------------------------------------------------------------

int LightPage::DeviceType() const {
  return host_.DeviceType();
}

bool LightPage::SecondGeneration() const {
  return CommandSetOf(DeviceType()) == CommandSet::kSecondGeneration;
}

LightEngines* LightPage::Engines() const {
  Application* shell = host_.Shell();
  return shell ? shell->Lights() : nullptr;
}

}  // namespace tessaro
