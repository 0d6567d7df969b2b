#include "app/ui/TitlePage.h"

#include "app/shell/Language.h"
#include "app/ui/ControlAccess.h"
#include "uilib/controls/MPanel.h"
#include "uilib/controls/MText.h"
#include "uilib/core/MControlFont.h"
#include "uilib/core/Manager.h"
#include "uilib/core/TextStyle.h"

namespace tessaro {

void TitlePage::Create(tumi::MPanel& page) {
  label_ = page.CreateControl("MText", id_, {}, GetText(title_));
  if (auto* t = dynamic_cast<tumi::MControlFont*>(label_)) {
    t->SetAlignment(tumi::kAlignCenter, tumi::kAlignVCenter);
    t->SetFont(tumi::Manager::GetFontName(), 18, tumi::kFontRegular);
    t->SetTextColor(0xFF7D8996);
  }
  if (label_) label_->SetRresponse(0);
  if (!note_) return;
  note_label_ = page.CreateControl("MText", id_ + kNoteOffset, {}, note_());
  if (auto* t = dynamic_cast<tumi::MText*>(note_label_)) {
    t->SetAlignment(tumi::kAlignCenter, tumi::kAlignTop);
    t->SetFont(tumi::Manager::GetFontName(), 13, tumi::kFontRegular);
    t->SetTextColor(0xFFE8A25A);
    t->EnableMultiLine(1);
  }
  if (note_label_) note_label_->SetRresponse(0);
}

void TitlePage::Place(const tumi::Rect& area) {
  if (!label_) return;
  const int cx = (area.left + area.right) / 2;
  const int cy = (area.top + area.bottom) / 2;
  label_->SetRect({cx - 200, cy - 20, cx + 200, cy + 20});
  if (note_label_) note_label_->SetRect({cx - 320, cy + 30, cx + 320, cy + 170});
}

void TitlePage::Relabel() {
  SetControlText(label_, GetText(title_));
  Refresh();
}

void TitlePage::Refresh() {
  if (note_label_) SetControlText(note_label_, note_());
}

}  // namespace tessaro
