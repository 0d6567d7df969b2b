#pragma once
// The damage of one window: rectangles, merged where they overlap and
// collapsed into their bounding box when there are too many to be worth
// keeping apart. A control that changes in many thin places (the keyboard
// picture's key outlines, a hundred of them thirty times a second) stays
// within the limit, so only those places are painted and shown. Not locked;
// the window core guards it.
#include <optional>
#include <vector>

#include "platform/window/Geometry.h"

namespace platform {

class DirtyRegion {
 public:
  static constexpr std::size_t kMaxRects = 256;

  void Add(const Rect& rect);
  // A part a control asked to have painted again: see OnlyParts.
  void AddPart(const Rect& rect);
  void AddAll() { all_ = true; }
  void Clear();
  bool IsEmpty() const { return !all_ && rects_.empty(); }
  // Whether all the damage came in as parts, none as a plain rectangle or the
  // whole client area (an expose, a resize, a repaint of something else).
  bool OnlyParts() const { return !all_ && !plain_; }
  // The damage within a client area of this size.
  std::vector<Rect> Rects(Size client) const;
  std::optional<Rect> Bounds(Size client) const;

 private:
  bool all_ = false;
  bool plain_ = false;
  std::vector<Rect> rects_;
};

}  // namespace platform
