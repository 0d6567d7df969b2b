#include "app/ui/TitlePage.h"

#include "app/shell/Language.h"
#include "app/ui/ControlAccess.h"
#include "uilib/controls/MPanel.h"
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
}

void TitlePage::Place(const tumi::Rect& area) {
  if (!label_) return;
  const int cx = (area.left + area.right) / 2;
  const int cy = (area.top + area.bottom) / 2;
  label_->SetRect({cx - 200, cy - 20, cx + 200, cy + 20});
}

void TitlePage::Relabel() {
  SetControlText(label_, GetText(title_));
}

}  // namespace tessaro
