#pragma once
// The dialog that gives the selected key a combination, a macro, a mouse
// button, a shortcut, a program, a web page, a text to type or a profile
// switch. While a combination is being made, a key pressed on the served
// keyboard is captured as its key and does nothing else. OK stores the
// assignment for the profile's key; the caller then shows it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/store/Records.h"
#include "uilib/core/MDialog.h"

namespace platform {
class StrokeSource;
}

namespace tessaro {

class PageHost;

class CustomKeyDlg final : public tumi::MDialog {
 public:
  static constexpr const char* kTitle = "CustomKeyDlg";
  static constexpr int kWidth = 440;
  static constexpr int kHeight = 300;
  enum Control : unsigned {
    kBackground = 30,
    kHeading = 31,
    kClose = 32,
    kCard = 33,
    kTypeLabel = 34,
    kValueLabel = 35,
    kTypes = 36,
    kValues = 37,
    kField = 38,
    kShift = 39,
    kCtrl = 40,
    kWin = 41,
    kAlt = 42,
    kChooseProgram = 43,
    kOk = 44,
  };

  // `kind` is the type shown first (3 macro, 7 shortcut, ...).
  CustomKeyDlg(PageHost& host, int kind, int32_t profile, int32_t key_code);
  ~CustomKeyDlg() override;

  // Shows the dialog modally over the main window; true when an assignment
  // was stored.
  bool Run();

  void InitUI(const tumi::Rect& client) override;
  long OnMessage(unsigned id, unsigned code, std::uintptr_t wparam, std::intptr_t lparam) override;

  // The type chosen now; the key captured (a virtual-key code, 0 for none).
  int Type() const;
  uint32_t CapturedKey() const { return captured_vk_; }
  // As a captured press would (the capture posts here).
  void TakeKey(uint32_t vk);

 private:
  struct Capture;

  void ShowType(int type);
  void FillValues(int type);
  void ChooseProgram();
  void Accept();
  // The assignment the controls describe; nothing when they describe none
  // (the user was told why when it matters).
  bool Build(KeyAssignment& row);
  bool BuildPayload(const std::optional<KeyOtherData>& data, KeyAssignment& row);
  int32_t Modifiers() const;
  std::string FieldText() const;
  void StartCapture();
  void StopCapture();

  PageHost& host_;
  int kind_;
  int32_t profile_;
  int32_t key_code_;
  uint32_t captured_vk_ = 0;
  std::string program_path_;
  bool stored_ = false;
  std::shared_ptr<Capture> capture_;
  platform::StrokeSource* source_ = nullptr;
};

}  // namespace tessaro
