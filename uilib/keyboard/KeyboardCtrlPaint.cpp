// Drawing of the keyboard picture: one routine per mode, into the control's
// render cache, under the item lock.
#include <vector>

#include "uilib/core/Graphics.h"
#include "uilib/core/MRender.h"
#include "uilib/core/Manager.h"
#include "uilib/keyboard/KeyboardCtrl.h"

namespace tumi {

namespace {

constexpr int kKeyFontSize = 10;
// Icon and name share a key: the icon's top sits this far above the key's
// bottom and the name keeps clear of it.
constexpr int kIconBand = 20;

TextFormat CentredText() {
  TextFormat format;
  format.h_align = kAlignCenter;
  format.v_align = kAlignVCenter;
  format.single_line = true;
  return format;
}

// The preview outline: cyan, as opaque as the key's byte of the frame.
constexpr Argb PreviewColor(uint8_t alpha) {
  return MakeArgb(alpha, 0x00, 0xFF, 0xFF);
}

}  // namespace

void KeyboardCtrl::DrawControl(cairo_t* cr, const Rect& clip) {
  const int width = rect_.Width();
  const int height = rect_.Height();
  if (width <= 0 || height <= 0) return;
  const int mode = mode_;
  const bool colours = mode == kKeyboardModePaint || mode == kKeyboardModeMusic;
  if (cache_valid_ && colours && !RecolourChangedKeys(clip)) cache_valid_ = 0;
  if (!cache_valid_) {
    Image* cache = UpdateMemDC(cr, width, height);
    if (!cache) return;
    Graphics g(*cache);
    std::lock_guard lock(items_lock_);
    if (view_scale_ != 1.0) cairo_scale(g, view_scale_, view_scale_);
    switch (mode) {
      case kKeyboardModeKeys:
        DrawKeysMode(g);
        break;
      case kKeyboardModeSelect:
        DrawSelectMode(g);
        break;
      case kKeyboardModePreview:
        DrawPreviewMode(g);
        break;
      case kKeyboardModePaint:
      case kKeyboardModeMusic:
        DrawColourMode(g);
        break;
      default:
        break;
    }
  }
  PaintSlot(cr, 0);
  if (mode == kKeyboardModeSelect && frame_.selecting) DrawFrameRect(cr);
}

void KeyboardCtrl::DrawPicture(cairo_t* cr) const {
  const Image& picture = *picture_;
  int width = picture_width_ > 0 ? picture_width_ : picture.Width();
  int height = picture_height_ > 0 ? picture_height_ : picture.Height();
  MRender::DrawImage(cr, picture,
                     Rect::FromSize(offset_x_, offset_y_, static_cast<int>(width * scale_),
                                    static_cast<int>(height * scale_)),
                     Rect::FromSize(0, 0, picture.Width(), picture.Height()));
}

void KeyboardCtrl::DrawOutline(cairo_t* cr, const Rect& box, Argb color) const {
  MRender::DrawRoundRectange(cr, box.left, box.top, box.Width(), box.Height(), kOutlineDivisor,
                             color, kOutlineWidth, false, 0);
}

void KeyboardCtrl::DrawKeysMode(cairo_t* cr) const {
  FontSpec font{GetFontFamily(), static_cast<int>(kKeyFontSize * scale_), kFontRegular};
  if (font.family.empty()) font.family = Manager::GetFontName();
  for (const auto& key : keys_) {
    Rect box = key->rect.Offset(offset_x_, offset_y_);
    MRender::DrawColor(cr, box.Inset(1, 1), kKeyFill);
    DrawKeyFace(cr, *key, box, font);
  }
}

void KeyboardCtrl::DrawKeyFace(cairo_t* cr, const KEY_INFO& key, const Rect& box,
                               const FontSpec& font) const {
  auto draw_name = [&](const Rect& area) {
    if (key.name.empty()) return;
    const TextFormat format = CentredText();
    MRender::DrawString(cr, key.name, area.Offset(1, 1), font, format, kTextShadow);
    MRender::DrawString(cr, key.name, area, font, format, kTextColor);
  };
  if (!key.icon) {
    draw_name(box);
    return;
  }
  const Rect source = Rect::FromSize(0, 0, key.icon_width, key.icon_height);
  if (key.name.empty()) {
    Point at = MRender::GetOriginPoint(box.Width(), box.Height(), key.icon_width, key.icon_height,
                                       kAlignCenter, kAlignVCenter);
    MRender::DrawImage(
        cr, *key.icon,
        Rect::FromSize(box.left + at.x, box.top + at.y, key.icon_width, key.icon_height), source);
    return;
  }
  draw_name(Rect{box.left, box.top, box.right, box.bottom - kIconBand});
  int left = box.left + (box.Width() - key.icon_width) / 2;
  MRender::DrawImage(cr, *key.icon,
                     Rect::FromSize(left, box.bottom - kIconBand, key.icon_width, key.icon_height),
                     source);
}

void KeyboardCtrl::DrawSelectMode(cairo_t* cr) const {
  if (!picture_) return;
  DrawPicture(cr);
  for (const auto& key : keys_) {
    if (key->checked || key->index == hovered_ || key->index == selected_) {
      DrawOutline(cr, key->rect.Offset(offset_x_, offset_y_), kSelectOutline);
    }
  }
}

void KeyboardCtrl::DrawPreviewMode(cairo_t* cr) const {
  if (!picture_) return;
  DrawPicture(cr);
  for (const auto& key : keys_) {
    DrawOutline(cr, key->rect.Offset(offset_x_, offset_y_), PreviewColor(PreviewAlpha(key->index)));
  }
}

std::vector<Rect> KeyboardCtrl::OutlineBoxes() const {
  std::vector<Rect> boxes;
  boxes.reserve(keys_.size());
  for (const auto& key : keys_) boxes.push_back(key->rect.Offset(offset_x_, offset_y_));
  return boxes;
}

void KeyboardCtrl::DrawColourMode(cairo_t* cr) {
  changed_.clear();
  window_ahead_.clear();
  base_.reset();
  if (!picture_) return;
  DrawPicture(cr);
  // Kept without outlines: a recoloured key is drawn again over this.
  cairo_surface_t* target = cairo_get_target(cr);
  const int width = cairo_image_surface_get_width(target);
  const int height = cairo_image_surface_get_height(target);
  base_ = Image::Create(width, height);
  if (base_) {
    Graphics g(*base_);
    MRender::BitBlt(g, Rect{0, 0, width, height}, target, {0, 0});
  }
  masks_.Update(OutlineBoxes(), view_scale_, kOutlineDivisor, kOutlineWidth);
  if (base_) {
    const Rect whole{0, 0, width, height};
    masks_.Recolour(target, base_->Surface(), std::span(&whole, 1), KeyColours());
  }
}

std::vector<Argb> KeyboardCtrl::KeyColours() const {
  std::vector<Argb> colours;
  colours.reserve(keys_.size());
  for (const auto& key : keys_) colours.push_back(ArgbFromColorRef(key->color, 0xFF));
  return colours;
}

bool KeyboardCtrl::IsOpaqueOver(const Rect& area) const {
  const int mode = mode_;
  if (mode != kKeyboardModePaint && mode != kKeyboardModeMusic) return false;
  if (!IsVisible() || area.Intersect(rect_) != area) return false;
  const Image* cache = GetMemImage();
  std::lock_guard lock(items_lock_);
  return GetUpdate() && cache && base_ && masks_.Size() == keys_.size() &&
         cache->Width() == base_->Width() && cache->Height() == base_->Height();
}

bool KeyboardCtrl::RecolourChangedKeys(const Rect& clip) {
  Image* cache = GetMemImage();
  std::lock_guard lock(items_lock_);
  if (changed_.empty() && window_ahead_.empty()) return true;
  if (!CanRecolour(cache)) return false;
  std::vector<int> now = TakeChangesWithin(clip);
  // The window shows these already: the cache is copied over them as well.
  now.insert(now.end(), window_ahead_.begin(), window_ahead_.end());
  window_ahead_.clear();
  if (!now.empty())
    masks_.Recolour(cache->Surface(), base_->Surface(), masks_.Parts(now), KeyColours());
  return true;
}

void KeyboardCtrl::DrawChanges(cairo_t* cr, const Rect& clip, std::span<const Rect> parts) {
  if (!IsVisible() || !rect_.Intersects(clip) || !RecolourInWindow(cr, clip, parts)) {
    Draw(cr, clip);
  }
}

// The window around the changed outlines shows the picture already, so they
// are drawn over it there directly and the cache is not copied for them.
bool KeyboardCtrl::RecolourInWindow(cairo_t* cr, const Rect& clip, std::span<const Rect> parts) {
  const int mode = mode_;
  if (mode != kKeyboardModePaint && mode != kKeyboardModeMusic) return false;
  if (!cache_valid_) return false;
  Image* cache = GetMemImage();
  std::lock_guard lock(items_lock_);
  if (!CanRecolour(cache)) return false;
  std::vector<int> now = TakeChangesWithin(clip);
  if (now.empty()) return true;
  // Only within the damage: the window shows nothing else of this paint.
  std::vector<Rect> shown;
  for (const Rect& band : masks_.Parts(now)) {
    for (const Rect& part : parts) {
      const Rect both = band.Intersect(part.Offset(-rect_.left, -rect_.top));
      if (!both.IsEmpty()) shown.push_back(both);
    }
  }
  masks_.Recolour(cairo_get_target(cr), base_->Surface(), shown, KeyColours(),
                  {rect_.left, rect_.top});
  window_ahead_.insert(window_ahead_.end(), now.begin(), now.end());
  if (window_ahead_.size() > keys_.size()) {
    std::sort(window_ahead_.begin(), window_ahead_.end());
    window_ahead_.erase(std::unique(window_ahead_.begin(), window_ahead_.end()),
                        window_ahead_.end());
  }
  return true;
}

// Callers hold the item lock.
bool KeyboardCtrl::CanRecolour(const Image* cache) const {
  return cache && base_ && masks_.Size() == keys_.size() && cache->Width() == base_->Width() &&
         cache->Height() == base_->Height();
}

// The changed keys to draw now: only those wholly inside the area being
// shown; the others wait for their own repaint, so neither the cache nor the
// window runs ahead of what is shown. When every change is taken, all
// outlines reaching into their strips' rows are drawn again (see KeysToRedraw).
// Callers hold the item lock.
std::vector<int> KeyboardCtrl::TakeChangesWithin(const Rect& clip) {
  const Rect shown = clip.Offset(-rect_.left, -rect_.top);
  std::vector<int> now;
  std::vector<int> later;
  for (int index : changed_) {
    if (!ValidIndex(index)) continue;
    // What the outline covers: the damage may be just that.
    const Rect covered = masks_.Covered(index);
    if (covered.Intersect(shown) == covered) {
      now.push_back(index);
    } else {
      later.push_back(index);
    }
  }
  if (later.empty()) now = KeysToRedraw(std::move(now));
  changed_.swap(later);
  return now;
}

void KeyboardCtrl::DrawFrameRect(cairo_t* cr) const {
  const Rect frame = FrameRect();
  cairo_save(cr);
  cairo_rectangle(cr, rect_.left, rect_.top, rect_.Width(), rect_.Height());
  cairo_clip(cr);
  static const double kDots[] = {2.0, 2.0};
  cairo_set_dash(cr, kDots, 2, 0);
  cairo_set_line_width(cr, kOutlineWidth);
  cairo_set_source_rgba(cr, RedOf(kFrameSelectPen) / 255.0, GreenOf(kFrameSelectPen) / 255.0,
                        BlueOf(kFrameSelectPen) / 255.0, AlphaOf(kFrameSelectPen) / 255.0);
  cairo_rectangle(cr, frame.left, frame.top, frame.Width(), frame.Height());
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace tumi
