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
  void SetKeyColors(std::span<const KeyColorItem> colors) override {
    tumi::KeyboardCtrl* p = picture_;
    if (!p) return;
    std::vector<tumi::KeyboardCtrl::KeyColor> keys;
    keys.reserve(colors.size());
    for (const KeyColorItem& item : colors) keys.push_back({item.key_code, item.color});
    p->SetKeyColors(keys);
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
