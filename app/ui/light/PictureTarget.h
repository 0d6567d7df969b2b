#pragma once
// The light page's keyboard picture as the light engines recolour it. The
// picture control locks its key list itself, so the capture thread and the
// device worker may call in; the control is found once the page made it.
#include <atomic>

#include "app/lights/KeyPictureTarget.h"
#include "uilib/keyboard/KeyboardCtrl.h"

namespace tessaro::light {

class PictureTarget final : public KeyPictureTarget {
 public:
  void Attach(tumi::KeyboardCtrl* picture) { picture_ = picture; }

  void ResetAllItemsColor(uint32_t color) override {
    if (tumi::KeyboardCtrl* p = picture_) p->ResetAllItemsColor(color);
  }
  void SetKeyColor(uint32_t key_code, uint32_t color) override {
    if (tumi::KeyboardCtrl* p = picture_) p->SetKeyColor(key_code, color);
  }
  void Repaint() override {
    if (tumi::KeyboardCtrl* p = picture_) p->RepaintChangedKeys();
  }
  std::vector<KeyColorItem> KeyColors() const override {
    std::vector<KeyColorItem> colors;
    tumi::KeyboardCtrl* p = picture_;
    if (!p) return colors;
    for (const tumi::KEY_INFO* key : p->GetKeyItems()) {
      colors.push_back({key->value, p->GetKeyColor(key->value)});
    }
    return colors;
  }

 private:
  std::atomic<tumi::KeyboardCtrl*> picture_{nullptr};
};

}  // namespace tessaro::light
