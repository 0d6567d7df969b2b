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
  all_parts_.clear();
  kept_.reset();
  masks_.reserve(boxes.size());
  for (const Rect& box : boxes) {
    Mask mask{BoundsOf(box, scale, line_width), {}, nullptr, {}, {}, {}};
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
      mask.strips = StripsOf(mask);
      for (const Rect& strip : mask.strips) mask.covered = mask.covered.Union(strip);
    }
    masks_.push_back(std::move(mask));
  }
  for (size_t k = 0; k < masks_.size(); ++k) ListPixels(k);
}

uint8_t KeyOutlineMasks::CoverageAt(const Mask& mask, int x, int y) {
  if (!mask.coverage || !mask.bounds.Contains({x, y})) return 0;
  cairo_surface_t* surface = mask.coverage->Surface();
  const unsigned char* row = cairo_image_surface_get_data(surface) +
                             (y - mask.bounds.top) * cairo_image_surface_get_stride(surface);
  return row[x - mask.bounds.left];
}

// The outline's pixels row by row: runs it covers whole, which take the key's
// colour as they are, and the edge pixels it covers in part, each marked when
// an earlier outline covers it too. A recolouring then neither reads the
// coverage nor branches on it pixel by pixel.
void KeyOutlineMasks::ListPixels(size_t key) {
  Mask& mask = masks_[key];
  std::vector<size_t> near;
  for (size_t j = 0; j < key; ++j) {
    if (masks_[j].bounds.Intersects(mask.bounds)) near.push_back(j);
  }
  auto shared = [&](int x, int y) {
    return std::any_of(near.begin(), near.end(),
                       [&](size_t j) { return CoverageAt(masks_[j], x, y) != 0; });
  };
  for (int y = mask.bounds.top; y < mask.bounds.bottom; ++y) {
    for (int x = mask.bounds.left; x < mask.bounds.right; ++x) {
      const uint8_t m = CoverageAt(mask, x, y);
      if (m == 0xFF) {
        if (!mask.runs.empty() && mask.runs.back().y == y && mask.runs.back().right == x) {
          ++mask.runs.back().right;
        } else {
          mask.runs.push_back({y, x, x + 1});
        }
      } else if (m != 0) {
        mask.edges.push_back({y, x, m, shared(x, y)});
      }
    }
  }
}

// The covered rows and columns, less the empty face that the middle row and
// column show. Rounded corners reach a little into that face: it shrinks a
// pixel at a time until it is empty, and an outline for which that does not
// happen soon keeps its whole box.
std::vector<Rect> KeyOutlineMasks::StripsOf(const Mask& mask) {
  cairo_surface_t* surface = mask.coverage->Surface();
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  if (!data) return {mask.bounds};
  auto at = [&](int x, int y) { return data[y * stride + x] != 0; };
  Rect outer{width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!at(x, y)) continue;
      outer = {std::min(outer.left, x), std::min(outer.top, y), std::max(outer.right, x + 1),
               std::max(outer.bottom, y + 1)};
    }
  }
  if (outer.IsEmpty()) return {};
  const int mid_x = (outer.left + outer.right) / 2;
  const int mid_y = (outer.top + outer.bottom) / 2;
  Rect face = outer;
  while (face.left < outer.right && at(face.left, mid_y)) ++face.left;
  while (face.right > face.left && at(face.right - 1, mid_y)) --face.right;
  while (face.top < outer.bottom && at(mid_x, face.top)) ++face.top;
  while (face.bottom > face.top && at(mid_x, face.bottom - 1)) --face.bottom;
  auto empty = [&](const Rect& area) {
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        if (at(x, y)) return false;
      }
    }
    return true;
  };
  constexpr int kMostShrinking = 4;
  int shrunk = 0;
  while (!face.IsEmpty() && !empty(face) && shrunk++ < kMostShrinking) face = face.Inset(1, 1);
  const int dx = mask.bounds.left;
  const int dy = mask.bounds.top;
  if (face.IsEmpty() || !empty(face)) return {outer.Offset(dx, dy)};
  return {Rect{outer.left, outer.top, outer.right, face.top}.Offset(dx, dy),
          Rect{outer.left, face.top, face.left, face.bottom}.Offset(dx, dy),
          Rect{face.right, face.top, outer.right, face.bottom}.Offset(dx, dy),
          Rect{outer.left, face.bottom, outer.right, outer.bottom}.Offset(dx, dy)};
}

Rect KeyOutlineMasks::Covered(size_t key) const {
  return masks_[key].covered;
}

std::vector<Rect> KeyOutlineMasks::Parts(std::span<const int> keys) const {
  // The light engines recolour every key at once, frame after frame.
  const bool all = keys.size() == masks_.size();
  if (all && !all_parts_.empty()) return all_parts_;
  std::vector<cairo_rectangle_int_t> strips;
  for (int key : keys) {
    if (key < 0 || static_cast<size_t>(key) >= masks_.size()) continue;
    for (const Rect& s : masks_[key].strips) {
      if (!s.IsEmpty()) strips.push_back({s.left, s.top, s.Width(), s.Height()});
    }
  }
  std::vector<Rect> parts;
  if (strips.empty()) return parts;
  // The region sorts the strips into bands of rows and removes overlaps.
  cairo_region_t* region =
      cairo_region_create_rectangles(strips.data(), static_cast<int>(strips.size()));
  const int count = cairo_region_num_rectangles(region);
  parts.reserve(count);
  for (int i = 0; i < count; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, i, &r);
    const Rect part = Rect::FromSize(r.x, r.y, r.width, r.height);
    // Strips on the same rows become one part across the faces between them:
    // each copy of the parts (into the picture, the window, the screen) runs
    // faster over a few long rows than over many short ones, faces included.
    if (!parts.empty() && parts.back().top == part.top && parts.back().bottom == part.bottom) {
      parts.back().right = part.right;
    } else {
      parts.push_back(part);
    }
  }
  cairo_region_destroy(region);
  if (all) all_parts_ = parts;
  return parts;
}

namespace {

// Opaque colour c over the premultiplied pixel at coverage m (0 to 255).
inline uint32_t Over(uint32_t pixel, Argb c, unsigned m) {
  auto mix = [m](unsigned top, unsigned under) {
    return (top * m + under * (255 - m) + 127) / 255;
  };
  return mix(0xFF, pixel >> 24) << 24 | mix(RedOf(c), pixel >> 16 & 0xFF) << 16 |
         mix(GreenOf(c), pixel >> 8 & 0xFF) << 8 | mix(BlueOf(c), pixel & 0xFF);
}

}  // namespace

void KeyOutlineMasks::Recolour(cairo_surface_t* target, cairo_surface_t* kept,
                               std::span<const Rect> parts, std::span<const Argb> colours,
                               Point origin) const {
  cairo_surface_flush(target);
  unsigned char* out = cairo_image_surface_get_data(target);
  if (!out || !cairo_image_surface_get_data(kept)) return;
  ReadKept(kept);
  const Rect whole{0, 0, cairo_image_surface_get_width(kept), cairo_image_surface_get_height(kept)};
  // Where the target holds kept pixels: the kept picture's box, moved to the
  // origin and cut to the target.
  const Rect reachable = whole.Offset(origin.x, origin.y)
                             .Intersect(Rect{0, 0, cairo_image_surface_get_width(target),
                                             cairo_image_surface_get_height(target)})
                             .Offset(-origin.x, -origin.y);
  const Pixels pixels{out, cairo_image_surface_get_stride(target), origin};
  std::vector<Rect> reached;
  reached.reserve(parts.size());
  for (const Rect& wanted : parts) {
    const Rect part = wanted.Intersect(reachable);
    if (!part.IsEmpty()) reached.push_back(part);
  }
  if (reached.empty()) return;
  const Rows rows = RowsOf(reached);
  const Rect hull{reachable.left, rows.top, reachable.right, rows.bottom};
  // Key by key, in order: an edge pixel two outlines share blends the later
  // one over the earlier.
  for (size_t k = 0; k < masks_.size() && k < colours.size(); ++k) {
    if (hull.Intersects(masks_[k].bounds)) Draw(pixels, rows, k, colours[k]);
  }
  cairo_surface_mark_dirty(target);
}

void KeyOutlineMasks::ReadKept(cairo_surface_t* kept) const {
  if (kept_.get() == kept) return;
  kept_.reset(cairo_surface_reference(kept), cairo_surface_destroy);
  cairo_surface_flush(kept);
  const unsigned char* data = cairo_image_surface_get_data(kept);
  const int stride = cairo_image_surface_get_stride(kept);
  const Rect whole{0, 0, cairo_image_surface_get_width(kept), cairo_image_surface_get_height(kept)};
  for (const Mask& mask : masks_) {
    for (const Edge& edge : mask.edges) {
      // Edges off the kept picture are never drawn.
      edge.kept = whole.Contains({edge.x, edge.y})
                      ? reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(edge.y) *
                                                                     stride)[edge.x]
                      : 0;
    }
  }
}

KeyOutlineMasks::Rows KeyOutlineMasks::RowsOf(std::span<const Rect> parts) {
  Rows rows;
  rows.top = parts.front().top;
  rows.bottom = parts.front().bottom;
  for (const Rect& part : parts) {
    rows.top = std::min(rows.top, part.top);
    rows.bottom = std::max(rows.bottom, part.bottom);
  }
  rows.first.assign(static_cast<size_t>(rows.bottom - rows.top) + 1, 0);
  for (const Rect& part : parts) {
    for (int y = part.top; y < part.bottom; ++y) ++rows.first[y - rows.top + 1];
  }
  for (size_t row = 1; row < rows.first.size(); ++row) rows.first[row] += rows.first[row - 1];
  rows.spans.resize(rows.first.back());
  std::vector<int> next(rows.first.begin(), rows.first.end() - 1);
  for (const Rect& part : parts) {
    for (int y = part.top; y < part.bottom; ++y) {
      rows.spans[next[y - rows.top]++] = {part.left, part.right};
    }
  }
  return rows;
}

// The key's outline in its colour, within the parts: its whole pixels take
// the colour, its edge pixels blend it over the kept picture, or over what an
// earlier key's outline made of a pixel they share. Pixels no outline covers
// are the kept picture's already and stay as they are.
void KeyOutlineMasks::Draw(const Pixels& pixels, const Rows& rows, size_t key, Argb colour) const {
  const Mask& mask = masks_[key];
  const uint32_t opaque = 0xFF000000u | (colour & 0xFFFFFFu);
  auto at = [&](int x, int y) {
    return reinterpret_cast<uint32_t*>(pixels.out + static_cast<ptrdiff_t>(y + pixels.origin.y) *
                                                        pixels.out_stride) +
           (x + pixels.origin.x);
  };
  // Mostly the parts span the whole picture and the outline starts within
  // them: its first item, not a search through a list no frame touched yet.
  auto from = [&](const auto& list) {
    if (list.empty() || list.front().y >= rows.top) return list.begin();
    return std::partition_point(list.begin(), list.end(),
                                [&](const auto& item) { return item.y < rows.top; });
  };
  for (auto run = from(mask.runs); run != mask.runs.end() && run->y < rows.bottom; ++run) {
    for (const Span& span : rows.Of(run->y)) {
      const int left = std::max(run->left, span.left);
      const int right = std::min(run->right, span.right);
      if (left < right) std::fill(at(left, run->y), at(right, run->y), opaque);
    }
  }
  for (auto edge = from(mask.edges); edge != mask.edges.end() && edge->y < rows.bottom; ++edge) {
    for (const Span& span : rows.Of(edge->y)) {
      if (edge->x < span.left || edge->x >= span.right) continue;
      uint32_t& pixel = *at(edge->x, edge->y);
      pixel = Over(edge->over_earlier ? pixel : edge->kept, colour, edge->coverage);
      break;
    }
  }
}

}  // namespace tumi
