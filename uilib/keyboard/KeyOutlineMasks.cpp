#include "uilib/keyboard/KeyOutlineMasks.h"

#include <algorithm>
#include <cmath>

#include "uilib/core/Graphics.h"
#include "uilib/core/MRender.h"

namespace tumi {

Rect KeyOutlineMasks::BoundsOf(const Rect& box, double scale, double line_width) {
  const double pad = line_width / 2 * scale + 1;
  return Rect{static_cast<int>(std::floor(box.left * scale - pad)),
              static_cast<int>(std::floor(box.top * scale - pad)),
              static_cast<int>(std::ceil(box.right * scale + pad)),
              static_cast<int>(std::ceil(box.bottom * scale + pad))};
}

void KeyOutlineMasks::Update(const std::vector<Rect>& boxes, double scale, int divisor,
                             double line_width) {
  if (boxes == boxes_ && scale == scale_) return;
  boxes_ = boxes;
  scale_ = scale;
  masks_.clear();
  masks_.reserve(boxes.size());
  for (const Rect& box : boxes) {
    Mask mask{BoundsOf(box, scale, line_width), nullptr};
    mask.coverage = Image::FromSurface(cairo_image_surface_create(
        CAIRO_FORMAT_A8, std::max(mask.bounds.Width(), 1), std::max(mask.bounds.Height(), 1)));
    if (mask.coverage) {
      Graphics g(*mask.coverage);
      // Whole pixels apart from where the picture draws it, so the coverage
      // is the same as stroking in place.
      cairo_translate(g, -mask.bounds.left, -mask.bounds.top);
      cairo_scale(g, scale, scale);
      MRender::DrawRoundRectange(g, box.left, box.top, box.Width(), box.Height(), divisor,
                                 0xFFFFFFFF, line_width, false, 0);
      cairo_surface_flush(mask.coverage->Surface());
    }
    masks_.push_back(std::move(mask));
  }
}

void KeyOutlineMasks::Paint(cairo_t* cr, size_t key, Argb color) const {
  const Mask& mask = masks_[key];
  if (!mask.coverage) return;
  cairo_save(cr);
  cairo_set_source_rgb(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
  cairo_mask_surface(cr, mask.coverage->Surface(), mask.bounds.left, mask.bounds.top);
  cairo_restore(cr);
}

}  // namespace tumi
