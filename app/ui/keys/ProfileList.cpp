#include "app/ui/keys/ProfileList.h"

#include <optional>

#include "app/exchange/ExchangeDialogs.h"
#include "app/exchange/ExchangeMessages.h"
#include "app/exchange/ProfileExchange.h"
#include "app/shell/Language.h"
#include "app/store/ConfigStore.h"
#include "app/ui/CUIMessageBox.h"
#include "app/ui/NameRules.h"
#include "app/ui/PageHost.h"
#include "uilib/controls/MPanel.h"
#include "uilib/core/CArea.h"
#include "uilib/core/MControlFont.h"
#include "uilib/core/MDialog.h"
#include "uilib/core/Manager.h"
#include "uilib/core/TextStyle.h"
#include "uilib/keyboard/DListBox.h"

namespace tessaro {

namespace {

constexpr int kProfileText = 65;
constexpr int kDeleteQuestion = 290;
constexpr int kDeleteTitle = 291;
constexpr int kFullText = 295;
constexpr int kRefusedNameText = 330;
constexpr int kRenameTitle = 33;
// The store could not write the change (a full disk, most likely).
constexpr int kSaveFailedText = 367;

struct ProfileButton {
  unsigned id;
  const char* image;
  int tip;
};
constexpr ProfileButton kButtons[] = {
    {ProfileList::kAdd, "imgbtn_add.png", 28},
    {ProfileList::kDelete, "imgbtn_del.png", 30},
    {ProfileList::kRename, "imgbtn_edit.png", 29},
    {ProfileList::kImport, "imgbtn_import.png", 26},
    {ProfileList::kExport, "imgbtn_export.png", 27},
};

// The cards behind the buttons and the list, relative to the page.
constexpr tumi::Rect kButtonCard{16, 58, 200, 98};
constexpr tumi::Rect kListCard{16, 106, 200, 618};
constexpr int kButtonLeft = 21, kButtonTop = 63, kButtonStep = 36, kButtonSize = 30;

}  // namespace

ProfileList::ProfileList(PageHost& host, std::function<void(int32_t)> on_current)
    : host_(host), book_(host.Store()), on_current_(std::move(on_current)) {}

void ProfileList::Create(tumi::MPanel& page) {
  page_ = &page;
  for (unsigned id : {kButtonBacking, kListBacking}) {
    if (auto* card = dynamic_cast<tumi::CArea*>(page.CreateArea("CArea", id, {}))) {
      card->SetTransparent(255, 255, 0x1C150E);
      card->SetFrame(1, 0xFF1A2530);
      card->SetRresponse(0);
    }
  }
  for (const ProfileButton& button_info : kButtons) {
    tumi::MControl* button = page.CreateControl("CImageButton", button_info.id, {});
    if (auto* b = dynamic_cast<tumi::MControlFont*>(button)) b->SetImage(button_info.image, 4);
    if (button) button->SetTooltip(GetText(button_info.tip));
  }
  list_ = dynamic_cast<tumi::DListBox*>(page.CreateControl("DListBox", kList, {}));
  if (list_) {
    list_->SetImage("icon\\icon_circle.png", 2);
    list_->SetEditImage("img_edit.png", 4);
    list_->EnableShowEdit(true);
    list_->SetFont(tumi::Manager::GetFontName(), 15, tumi::kFontRegular);
  }
}

void ProfileList::Place(tumi::Point origin) {
  tumi::MPanel* page = page_;
  if (!page) return;
  auto place = [&](unsigned id, const tumi::Rect& r) {
    if (tumi::MControl* c = host_.Window().GetControl(id)) c->SetRect(r.Offset(origin.x, origin.y));
  };
  place(kButtonBacking, kButtonCard);
  place(kListBacking, kListCard);
  for (int i = 0; i < 5; ++i) {
    const int left = kButtonLeft + kButtonStep * i;
    place(kButtons[i].id, {left, kButtonTop, left + kButtonSize, kButtonTop + kButtonSize});
  }
  place(kList, {kListCard.left + 1, kListCard.top + 1, kListCard.right - 1, kListCard.bottom - 1});
}

void ProfileList::Relabel() {
  tumi::MPanel* page = page_;
  if (!page || !list_) return;
  for (const ProfileButton& button_info : kButtons) {
    if (tumi::MControl* b = host_.Window().GetControl(button_info.id))
      b->SetTooltip(GetText(button_info.tip));
  }
  // Default names follow the language.
  const std::string prefix = GetText(kProfilePrefixText);
  std::string name;
  for (int row = 0; row < list_->GetItemCount(); ++row) {
    if (host_.Store().GetProfileName(static_cast<int32_t>(list_->GetItemData(row)), name)) {
      list_->ModifyItemString(row, ProfileDisplayName(name, prefix));
    }
  }
}

long ProfileList::OnNotify(unsigned id, unsigned code, std::uintptr_t, std::intptr_t lparam) {
  if (id == kList) {
    if (code == tumi::kNotifyActivated) OnSelected();
    if (code == tumi::kNotifyEditEnded) OnEditEnded(static_cast<int>(lparam));
    return 1;
  }
  if (code != tumi::kNotifyActivated) return 0;
  switch (id) {
    case kAdd:
      Add();
      return 1;
    case kDelete:
      Delete();
      return 1;
    case kRename:
      StartRename();
      return 1;
    case kImport:
      Import();
      return 1;
    case kExport:
      Export();
      return 1;
    default:
      return 0;
  }
}

void ProfileList::Reload() {
  if (!list_) return;
  const std::vector<ProfileRecord> profiles = book_.Reload();
  const std::string prefix = GetText(kProfilePrefixText);
  list_->DeleteAllItems();
  for (const ProfileRecord& p : profiles) {
    list_->AddString(ProfileDisplayName(p.name, prefix), static_cast<uint32_t>(p.profile), 0);
  }
  const int32_t active = book_.Active();
  list_->SetCurData(static_cast<uint32_t>(active));
  on_current_(active);
}

void ProfileList::FollowActive() {
  if (!list_) return;
  const int32_t active = book_.Active();
  if (list_->FindItemData(static_cast<uint32_t>(active)) < 0) {
    Reload();
    return;
  }
  list_->SetCurData(static_cast<uint32_t>(active));
  on_current_(active);
}

void ProfileList::MakeCurrent(int32_t profile) {
  book_.Select(profile);
  list_->SetCurData(static_cast<uint32_t>(profile));
  on_current_(profile);
}

void ProfileList::Add() {
  if (!list_) return;
  int32_t added = 0;
  switch (book_.Add(added)) {
    case ProfileBook::Result::kDone: {
      std::string name;
      host_.Store().GetProfileName(added, name);
      list_->AddString(ProfileDisplayName(name), static_cast<uint32_t>(added), 0);
      MakeCurrent(added);
      return;
    }
    case ProfileBook::Result::kFull:
      Tell(kProfileText, kFullText);
      return;
    default:
      Tell(kProfileText, kSaveFailedText);
      return;
  }
}

void ProfileList::Delete() {
  if (!list_ || list_->GetItemCount() < 2 || list_->GetCurSel() < 0) return;
  const auto profile = static_cast<int32_t>(list_->GetCurData());
  if (ShowMessageBox(host_.Window().GetSafeHwnd(), GetText(kDeleteTitle), GetText(kDeleteQuestion),
                     1) == tumi::kResultCancel) {
    return;
  }
  int32_t now_active = 0;
  const ProfileBook::Result result = book_.Delete(profile, now_active);
  // A profile gone meanwhile (the command line) is refused without a word.
  if (result == ProfileBook::Result::kFailed) Tell(kDeleteTitle, kSaveFailedText);
  if (result != ProfileBook::Result::kDone) return;
  list_->DeleteItem(list_->FindItemData(static_cast<uint32_t>(profile)));
  list_->SetCurData(static_cast<uint32_t>(now_active));
  on_current_(now_active);
}

void ProfileList::StartRename() {
  if (!list_ || list_->GetCurSel() < 0) return;
  list_->ShowEdit();
}

void ProfileList::OnEditEnded(int row) {
  if (!list_ || row < 0 || row >= list_->GetItemCount()) return;
  const auto profile = static_cast<int32_t>(list_->GetItemData(row));
  const std::string typed = list_->GetItemText(row);
  const ProfileBook::Result result = book_.Rename(profile, typed);
  if (result == ProfileBook::Result::kDone) return;
  // Refused or not stored: the list shows the stored name again, and the
  // user learns which of the two it was.
  std::string stored;
  host_.Store().GetProfileName(profile, stored);
  list_->ModifyItemString(row, ProfileDisplayName(stored));
  Tell(kRenameTitle, result == ProfileBook::Result::kRefused ? kRefusedNameText : kSaveFailedText);
}

void ProfileList::OnSelected() {
  if (!list_) return;
  if (list_->GetCurSel() < 0) {
    on_current_(0);
    return;
  }
  MakeCurrent(static_cast<int32_t>(list_->GetCurData()));
}

void ProfileList::Import() {
  platform::FileDialog* files = host_.Files();
  if (!files || !list_) return;
  const platform::FileDialogOptions options =
      ExchangeDialogOptions(ExchangeCommand::kImportProfile, GetText(exchange::kImportTitle));
  const std::optional<std::string> path =
      ChooseExchangeFile(*files, ExchangeCommand::kImportProfile, options);
  if (!path) return;
  const ProfileImportResult result = ProfileExchange(host_.Store()).ImportProfile(*path);
  if (result.status == ImportStatus::kImported) {
    // The new profile is the active one; the macro page lists its macros.
    host_.RefreshPages();
  }
  Tell(exchange::ProfileImportMessage(result.status, result.dropped_keys));
}

void ProfileList::Export() {
  if (!list_) return;
  platform::FileDialog* files = host_.Files();
  std::optional<ExportOutcome> outcome;
  if (list_->GetCurSel() < 0) {
    outcome = ExportOutcome::kNothingSelected;
  } else if (files) {
    const auto profile = static_cast<int32_t>(list_->GetCurData());
    const std::string name = list_->GetItemText(list_->GetCurSel());
    const platform::FileDialogOptions options = ExchangeDialogOptions(
        ExchangeCommand::kExportProfile, GetText(exchange::kExportTitle), name);
    const std::optional<std::string> path =
        ChooseExchangeFile(*files, ExchangeCommand::kExportProfile, options);
    if (!path) return;
    outcome = ProfileExchange(host_.Store()).ExportProfile(profile, name, *path)
                  ? ExportOutcome::kWritten
                  : ExportOutcome::kWriteFailed;
  }
  if (!outcome) return;
  Tell(exchange::ProfileExportMessage(*outcome));
}

void ProfileList::Tell(int title, int text) {
  ShowMessageBox(host_.Window().GetSafeHwnd(), GetText(title), GetText(text), 0);
}

void ProfileList::Tell(const std::optional<ExchangeMessage>& message) {
  if (!message) return;
  const exchange::MessageBoxText box =
      exchange::ComposeMessage(*message, [](int key) { return GetText(key); });
  ShowMessageBox(host_.Window().GetSafeHwnd(), box.title, box.text, 0);
}

}  // namespace tessaro
