#pragma once
// The macro page: the stored macros in a list, and for the selected one its
// play settings and its steps. Steps are recorded from the keyboard, inserted
// one by one, moved and deleted by hand; every change is stored at once, and
// the key filter's table is rebuilt when keys play the macro. Macro files are
// imported and exported here too.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/macros/MacroRecorder.h"
#include "app/store/Records.h"
#include "app/ui/Page.h"

namespace platform {
class StrokeSources;
}

namespace tumi {
class CRecordList;
class DListBox;
class MControl;
class MPanel;
}  // namespace tumi

namespace tessaro {

class KeystrokeFeed;
class PageHost;

class MacroPage final : public Page, private RecordedSteps {
 public:
  enum Id : unsigned {
    kListBacking = 205,
    kRecordHint = 206,
    kMacroList = 207,
    kKindFilter = 209,
    kInsertKey = 210,
    kInsertMouse = 211,
    kInsertDelay = 212,
    kKeyField = 213,
    kDelayField = 214,
    kMouseButtons = 215,
    kInsert = 216,
    kNew = 217,
    kDelete = 218,
    kCopy = 219,
    kImport = 220,
    kExport = 221,
    kRename = 222,
    kPlayCount = 223,
    kPlayCountLabel = 224,
    kMeasuredDelays = 225,
    kNoDelays = 226,
    kFixedDelays = 227,
    kFixedDelay = 228,
    kRecordLabel = 229,
    kStartRecording = 230,
    kStopRecording = 231,
    kRecordBacking = 232,
    kStepLabel = 233,
    kStepTime = 234,
    kStepUp = 235,
    kStepDown = 236,
    kStepDelete = 237,
    kStepBacking = 238,
    kKeyHead = 239,
    kActionHead = 240,
    kDelayHead = 241,
    kStepList = 242,
    kSave = 243,
  };
  // The macro list's context menu and in-place edit report as this message.
  static constexpr std::uint32_t kMenuMessage = 1827;
  static constexpr int kMenuNew = 600;
  static constexpr int kMenuDelete = 605;
  static constexpr int kMenuCopy = 610;
  static constexpr int kMenuRename = 609;
  // A macro file holds at most this many steps: a recording stops there.
  static constexpr int kMaxSteps = 65536;
  static constexpr int kMinPlayCount = 1;
  static constexpr int kMaxPlayCount = 99;
  static constexpr int kMaxNewNameNumber = 1000;
  // Language keys of what the page says beyond its labels.
  static constexpr int kStepLimitText = 313;
  static constexpr int kRecordHintText = 314;
  static constexpr int kRenameTitle = 33;
  static constexpr int kBlockedNameText = 621;
  static constexpr int kEmptyNameText = 330;

  // Where recording and key capture take keystrokes from; null while there
  // is no source.
  using StrokeSourcesOf = std::function<platform::StrokeSources*()>;

  // Keystrokes come from the host's key services unless `strokes` says
  // otherwise.
  explicit MacroPage(PageHost& host, StrokeSourcesOf strokes = {});
  ~MacroPage() override;

  void Create(tumi::MPanel& page) override;
  void Place(const tumi::Rect& area) override;
  long OnNotify(unsigned id, unsigned code, std::uintptr_t wparam, std::intptr_t lparam) override;
  bool OnWindowMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) override;
  void Relabel() override;
  void Refresh() override { ReloadMacros(); }
  void RunTask(DeviceTask task) override;
  void BeforeExit() override { StopRecording(); }

  // Every macro of the store in the list, the first one shown.
  void ReloadMacros();
  bool Recording() const { return recorder_.State() == MacroRecorder::CaptureState::kRecording; }

 private:
  // RecordedSteps: the recorder appends to the step list.
  void AddStep(const std::string& name, int32_t type, uint32_t value, int32_t delay) override;
  void UpdateLastDelay(int32_t delay) override;

  void CreateListControls(tumi::MPanel& page);
  void CreateStepControls(tumi::MPanel& page);
  void CreateRecordControls(tumi::MPanel& page);
  void CreateInsertControls(tumi::MPanel& page);
  void CreatePlaybackControls(tumi::MPanel& page);
  tumi::MControl* Control(unsigned id) const;

  // The macro list.
  int32_t SelectedMacro() const;
  void ShowMacro(int32_t macro_id);
  void EnableEditing(bool enable);
  void NewMacro();
  void DeleteMacro();
  void CopyMacro();
  void StartRename();
  void FinishRename(int row);
  void ShowListMenu();
  std::string UniqueName(const std::string& base) const;
  void ShowNotice(int title, int text);
  void ShowRecordHint(int text, bool warning);
  KeystrokeFeed* Feed();

  // Play settings.
  void StorePlayback();
  MacroRecorder::DelayType ChosenDelayType() const;
  int32_t FixedDelay() const;
  void ShowDelayType(int delay_type);

  // Steps.
  std::vector<MacroStep> ListedSteps(int32_t macro_id) const;
  void SaveSteps();
  void MoveStep(int by);
  void DeleteStep();

  // Recording and insert.
  static bool IsKeyMessage(std::uint32_t message);
  void StartRecording();
  void StopRecording();
  void ShowInsertKind(unsigned radio);
  void EnableInsertFields();
  void StartKeyCapture();
  void StopKeyCapture();
  void InsertStep();

  // Exchange files.
  void ImportMacro();
  void ExportMacro();

  PageHost& host_;
  StrokeSourcesOf strokes_;
  tumi::MPanel* page_ = nullptr;
  tumi::DListBox* macros_ = nullptr;
  tumi::CRecordList* steps_ = nullptr;
  std::vector<tumi::MControl*> cards_;
  MacroRecorder recorder_;
  std::unique_ptr<KeystrokeFeed> feed_;
  int32_t shown_macro_ = 0;
  int32_t renamed_macro_ = 0;
  bool steps_changed_ = false;
  bool limit_reached_ = false;
  bool menu_open_ = false;
  uint32_t captured_code_ = 0;
  int recorded_steps_ = 0;
};

}  // namespace tessaro
