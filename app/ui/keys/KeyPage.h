#pragma once
// The key page: the keyboard picture, the key function grid and the profile
// list. A key chosen on the picture gets a function from the grid, from its
// context menu or from the combination dialog; every change is saved at once
// for the current profile, shown as the store holds it and made effective
// through the key table rebuild.
#include <cstdint>
#include <memory>

#include "app/store/Records.h"
#include "app/ui/Page.h"
#include "app/ui/keys/ProfileList.h"

namespace tumi {
class KeyboardCtrl;
class KeyFuncControl;
class MControl;
}  // namespace tumi

namespace tessaro {

class PageHost;

class KeyPage final : public Page {
 public:
  // kNote says why assignments are not carried out, when they are not (its
  // identifier is outside every page's range: it reports nothing).
  enum Control : unsigned { kPicture = 67, kFunctions = 69, kNote = 1151 };
  // The key context menu's message and its values.
  static constexpr std::uint32_t kMsgKeyMenu = 1825;
  enum MenuValue : int { kRestore = 606, kDisable = 607, kMacroDialog = 608, kSystemDialog = 609 };
  // A key the picture shows but that cannot be assigned.
  static constexpr uint32_t kUnassignable = 255;

  explicit KeyPage(PageHost& host);
  ~KeyPage() override;

  void Create(tumi::MPanel& page) override;
  void Place(const tumi::Rect& area) override;
  long OnNotify(unsigned id, unsigned code, std::uintptr_t wparam, std::intptr_t lparam) override;
  bool OnWindowMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) override;
  void Relabel() override;
  void Refresh() override;
  void RunTask(DeviceTask task) override;

  int32_t CurrentProfile() const { return profile_; }
  uint32_t SelectedKey() const { return selected_key_; }

  // Shows the profile's assignments on the picture: marks and tips.
  void ShowAssignments(int32_t profile);
  // Saves the row for the selected key of the current profile and shows what
  // the store holds afterwards; false (and the user told) when the save
  // failed.
  bool ApplyAssignment(KeyAssignment row);

 private:
  long OnPictureClick(bool right_click);
  long OnFunctionChosen();
  void OpenKeyMenu();
  void OpenCustomKey(int kind);
  void OnMenuChoice(int value);
  // The profile list made a profile current.
  void OnProfileCurrent(int32_t profile);
  bool NoKeySelected();
  void ClearKey(uint32_t code);
  void ShowKey(const KeyAssignment& row);
  void SetDescriptions();
  // The key services' problem, or nothing while assignments are carried out.
  void ShowNote();

  PageHost& host_;
  ProfileList profiles_;
  tumi::KeyboardCtrl* picture_ = nullptr;
  tumi::KeyFuncControl* functions_ = nullptr;
  tumi::MControl* note_ = nullptr;
  int32_t profile_ = 0;
  uint32_t selected_key_ = 0;
  bool menu_open_ = false;
};

}  // namespace tessaro
