#pragma once
// The light page's keyboard picture as the light engines recolour it. Called
// from the capture thread and the device worker: implementations lock their
// key list and only invalidate, never paint, on those threads.
#include <cstdint>
#include <span>
#include <vector>

namespace tessaro {

struct KeyColorItem {
  uint32_t key_code = 0;
  uint32_t color = 0;  // 0x00BBGGRR
};

class KeyPictureTarget {
 public:
  virtual ~KeyPictureTarget() = default;
  virtual void ResetAllItemsColor(uint32_t color) = 0;
  // One frame of key colours, taken as a whole: the picture never holds half
  // of one frame and half of the one before.
  virtual void SetKeyColors(std::span<const KeyColorItem> colors) = 0;
  virtual void Repaint() = 0;
  virtual std::vector<KeyColorItem> KeyColors() const = 0;
};

}  // namespace tessaro
