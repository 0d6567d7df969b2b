#pragma once
// A page that shows only its title, centred: what a tab shows until its page
// has content of its own.
#include <string>

#include "app/ui/Page.h"

namespace tumi {
class MControl;
}

namespace tessaro {

class TitlePage final : public Page {
 public:
  // `title` is the language key of the title; `id` the title control's
  // identifier, outside every page's range.
  TitlePage(int title, unsigned id) : title_(title), id_(id) {}

  void Create(tumi::MPanel& page) override;
  void Place(const tumi::Rect& area) override;
  long OnNotify(unsigned, unsigned, std::uintptr_t, std::intptr_t) override { return 0; }
  void Relabel() override;

 private:
  int title_;
  unsigned id_;
  tumi::MControl* label_ = nullptr;
};

}  // namespace tessaro
