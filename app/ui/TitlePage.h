#pragma once
// A page that shows only its title, centred: what a tab shows until its page
// has content of its own. A note under the title, when one is given, tells
// what the page can not do now (read again on every refresh).
#include <functional>
#include <string>

#include "app/ui/Page.h"

namespace tumi {
class MControl;
}

namespace tessaro {

class TitlePage final : public Page {
 public:
  // The note control's identifier is the title's plus kNoteOffset.
  static constexpr unsigned kNoteOffset = 100;

  // `title` is the language key of the title; `id` the title control's
  // identifier, outside every page's range.
  TitlePage(int title, unsigned id, std::function<std::string()> note = {})
      : title_(title), id_(id), note_(std::move(note)) {}

  void Create(tumi::MPanel& page) override;
  void Place(const tumi::Rect& area) override;
  long OnNotify(unsigned, unsigned, std::uintptr_t, std::intptr_t) override { return 0; }
  void Relabel() override;
  void Refresh() override;

 private:
  int title_;
  unsigned id_;
  std::function<std::string()> note_;
  tumi::MControl* label_ = nullptr;
  tumi::MControl* note_label_ = nullptr;
};

}  // namespace tessaro
