#pragma once
// The keys' outlines of the keyboard picture, each stroked once into its own
// coverage mask. Colour modes recolour keys many times a second; filling a
// mask with the key's colour gives the same pixels as stroking the rounded
// outline again, for a fraction of the rasterising.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "uilib/core/Color.h"
#include "uilib/core/Image.h"
#include "uilib/core/Rect.h"

namespace tumi {

class KeyOutlineMasks {
 public:
  // Where the outline of a key box (picture pixels, offset included) may
  // touch a surface drawn at this scale: the stroke's half width and the
  // antialiasing pixel around it.
  static Rect BoundsOf(const Rect& box, double scale, double line_width);

  // Rebuilds the masks unless they were made for the same boxes and scale.
  void Update(const std::vector<Rect>& boxes, double scale, int divisor, double line_width);
  size_t Size() const { return masks_.size(); }
  // The box of the pixels the key's outline covers (empty when none).
  Rect Covered(size_t key) const;
  // The pixels these keys' outlines cover, as few rectangles (surface
  // pixels): the rows their strips along each side take, each band of rows
  // one rectangle from its first strip to its last, faces between included.
  std::vector<Rect> Parts(std::span<const int> keys) const;
  // Within the parts (surface pixels): every key's outline reaching into
  // them, in order, each in its opaque colour (one per mask) over the kept
  // picture. The target holds the kept picture with the outlines on it, its
  // top left corner at the origin, so the pixels no outline covers are left
  // as they are. The pixels are worked out here rather than by a Cairo mask
  // operation per key: a hundred of those, each clipped to a hundred strips,
  // were most of a recolouring. The kept picture's pixels under the
  // outlines' edges are read once per kept surface: a kept picture that
  // changes is passed as a new surface.
  void Recolour(cairo_surface_t* target, cairo_surface_t* kept, std::span<const Rect> parts,
                std::span<const Argb> colours, Point origin = {}) const;

 private:
  // Surface pixels, in the order of their rows.
  struct Run {
    int y, left, right;  // covered whole
  };
  struct Edge {
    int y, x;
    uint8_t coverage;   // 1 to 254
    bool over_earlier;  // an earlier key's outline covers it too
    mutable uint32_t kept = 0;  // the kept picture's pixel there (ReadKept)
  };
  struct Mask {
    Rect bounds;
    Rect covered;                     // the strips' box
    std::shared_ptr<Image> coverage;  // A8, bounds-sized
    std::vector<Rect> strips;         // where coverage is, surface pixels
    std::vector<Run> runs;
    std::vector<Edge> edges;
  };
  static std::vector<Rect> StripsOf(const Mask& mask);
  static uint8_t CoverageAt(const Mask& mask, int x, int y);
  void ListPixels(size_t key);
  // Reads the kept pixels under the edges, unless they were read from this
  // surface (which is held on to, so another cannot take its address).
  void ReadKept(cairo_surface_t* kept) const;
  struct Pixels {
    unsigned char* out;
    int out_stride;
    Point origin;  // of the kept picture in the target
  };
  // The parts of a recolouring as spans of each row they take, so each
  // outline is walked once however many parts it reaches into.
  struct Span {
    int left, right;
  };
  struct Rows {
    int top = 0;
    int bottom = 0;
    std::vector<int> first;  // per row, and one past the last: into spans
    std::vector<Span> spans;
    std::span<const Span> Of(int y) const {
      const size_t row = static_cast<size_t>(y - top);
      return std::span(spans).subspan(first[row], first[row + 1] - first[row]);
    }
  };
  static Rows RowsOf(std::span<const Rect> parts);
  void Draw(const Pixels& pixels, const Rows& rows, size_t key, Argb colour) const;

  std::vector<Rect> boxes_;
  double scale_ = 0.0;
  std::vector<Mask> masks_;
  mutable std::vector<Rect> all_parts_;  // Parts of every key, made once
  // The surface the edges' kept pixels were read from. Read at every
  // recolouring, they were a cache miss each (a picture the frame touches
  // nowhere else), most of the time the edges took.
  mutable std::shared_ptr<cairo_surface_t> kept_;
};

}  // namespace tumi
