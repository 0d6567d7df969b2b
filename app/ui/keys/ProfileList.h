#pragma once
// The profile list of the key page and its five buttons: add, delete (after
// a confirmation), rename in place, import and export. The rules are
// ProfileBook's; this class keeps the list showing what the store holds and
// tells the page which profile is current.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/exchange/ExchangeMessages.h"
#include "app/ui/ProfileBook.h"
#include "uilib/core/Rect.h"

namespace tumi {
class DListBox;
class MPanel;
}  // namespace tumi

namespace tessaro {

class PageHost;

class ProfileList {
 public:
  enum Control : unsigned {
    kButtonBacking = 59,
    kAdd = 60,
    kDelete = 61,
    kRename = 62,
    kImport = 63,
    kExport = 64,
    kListBacking = 65,
    kList = 66,
  };
  // Opens the rename box on the selected profile.
  static constexpr std::uint32_t kMsgRename = 1826;

  // `on_current` gets the profile the list made current (0 for none).
  ProfileList(PageHost& host, std::function<void(int32_t)> on_current);

  void Create(tumi::MPanel& page);
  // `origin` is the page's top-left corner in window coordinates.
  void Place(tumi::Point origin);
  // A click on a button or a notification of the list; 1 when handled.
  long OnNotify(unsigned id, unsigned code, std::uintptr_t wparam, std::intptr_t lparam);
  void Relabel();

  // Fills the list from the store (three defaults in an empty store) and
  // makes the active profile current.
  void Reload();
  // Takes the active profile from the store again (a profile-switch key).
  void FollowActive();

  void Add();
  void Delete();
  void StartRename();
  void Import();
  void Export();

 private:
  void OnEditEnded(int row);
  void OnSelected();
  void MakeCurrent(int32_t profile);
  void Tell(int title, int text);
  // An exchange command's outcome; nothing when there is nothing to say.
  void Tell(const std::optional<ExchangeMessage>& message);

  PageHost& host_;
  ProfileBook book_;
  std::function<void(int32_t)> on_current_;
  tumi::MPanel* page_ = nullptr;
  tumi::DListBox* list_ = nullptr;
};

}  // namespace tessaro
