#include "uilib/keyboard/KeyOutlineMasks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "uilib/core/Graphics.h"
#include "uilib/core/MRender.h"

namespace tumi {
namespace {

constexpr int kWidth = 52;
constexpr int kHeight = 24;
constexpr int kDivisor = 12;
constexpr double kLine = 2.0;
constexpr Argb kGround = 0xFF404850;

// Two keys side by side whose outlines share a column of pixels, and a third
// apart from them.
const std::vector<Rect> kBoxes = {{2, 2, 18, 20}, {18, 2, 34, 20}, {38, 4, 50, 18}};

std::shared_ptr<Image> Ground(Argb ground = kGround) {
  auto image = Image::Create(kWidth, kHeight);
  Graphics g(*image);
  cairo_set_source_rgb(g, RedOf(ground) / 255.0, GreenOf(ground) / 255.0, BlueOf(ground) / 255.0);
  cairo_paint(g);
  return image;
}

// What stroking the outlines in order over the ground gives.
std::shared_ptr<Image> Stroked(const std::vector<Argb>& colours, Argb ground = kGround) {
  auto image = Ground(ground);
  Graphics g(*image);
  for (size_t k = 0; k < kBoxes.size(); ++k) {
    const Rect& b = kBoxes[k];
    MRender::DrawRoundRectange(g, b.left, b.top, b.Width(), b.Height(), kDivisor, colours[k], kLine,
                               false, 0);
  }
  cairo_surface_flush(image->Surface());
  return image;
}

uint32_t PixelAt(Image& image, int x, int y) {
  cairo_surface_t* s = image.Surface();
  cairo_surface_flush(s);
  const unsigned char* row =
      cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t*>(row)[x];
}

// Cairo and the masks round a blend each their own way: one step apart.
void ExpectSamePixels(Image& got, Image& want) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t a = PixelAt(got, x, y);
      const uint32_t b = PixelAt(want, x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        const int da = static_cast<int>(a >> shift & 0xFF);
        const int db = static_cast<int>(b >> shift & 0xFF);
        ASSERT_LE(std::abs(da - db), 1)
            << std::hex << a << " against " << b << std::dec << " at " << x << "," << y;
      }
    }
  }
}

TEST(KeyOutlineMasksTest, RecolouringGivesWhatStrokingTheOutlinesInOrderGives) {
  KeyOutlineMasks masks;
  masks.Update(kBoxes, 1.0, kDivisor, kLine);
  auto kept = Ground();
  const std::vector<Argb> first = {0xFFFF0000, 0xFF0000FF, 0xFF00FF00};
  auto picture = Ground();
  const Rect whole{0, 0, kWidth, kHeight};
  masks.Recolour(picture->Surface(), kept->Surface(), std::span(&whole, 1), first);
  ExpectSamePixels(*picture, *Stroked(first));

  // Then only the middle key changes: its rows are recoloured, the shared
  // column keeps the first key's outline under the new colour, and the key
  // apart stays as it was.
  const std::vector<Argb> second = {0xFFFF0000, 0xFFFFFF00, 0xFF00FF00};
  const int middle = 1;
  masks.Recolour(picture->Surface(), kept->Surface(), masks.Parts(std::span(&middle, 1)), second);
  ExpectSamePixels(*picture, *Stroked(second));

  // Parts side by side on the same rows (a window's damage in pieces), the
  // cut running through the middle key: each piece of every row is drawn.
  const std::vector<Argb> third = {0xFF00FFFF, 0xFFFF00FF, 0xFF0000FF};
  const Rect halves[] = {{0, 0, 26, kHeight}, {26, 0, kWidth, kHeight}};
  masks.Recolour(picture->Surface(), kept->Surface(), halves, third);
  ExpectSamePixels(*picture, *Stroked(third));
}

// The kept picture's pixels under the edges are read once per surface: a
// new kept picture (the picture drawn again) is read again, also after the
// masks were made anew.
TEST(KeyOutlineMasksTest, ANewKeptPictureIsReadAgain) {
  KeyOutlineMasks masks;
  masks.Update(kBoxes, 1.0, kDivisor, kLine);
  const std::vector<Argb> colours = {0xFFFF0000, 0xFF0000FF, 0xFF00FF00};
  const Rect whole{0, 0, kWidth, kHeight};
  auto picture = Ground();
  masks.Recolour(picture->Surface(), Ground()->Surface(), std::span(&whole, 1), colours);

  constexpr Argb kLight = 0xFFE0E8F0;
  picture = Ground(kLight);
  masks.Recolour(picture->Surface(), Ground(kLight)->Surface(), std::span(&whole, 1), colours);
  ExpectSamePixels(*picture, *Stroked(colours, kLight));

  auto kept = Ground(kLight);
  masks.Recolour(picture->Surface(), kept->Surface(), std::span(&whole, 1), colours);
  masks.Update({kBoxes[0], kBoxes[2]}, 1.0, kDivisor, kLine);
  picture = Ground(kLight);
  masks.Recolour(picture->Surface(), kept->Surface(), std::span(&whole, 1), colours);
  auto want = Ground(kLight);
  {
    Graphics g(*want);
    for (size_t k : {0u, 2u}) {
      const Rect& b = kBoxes[k];
      MRender::DrawRoundRectange(g, b.left, b.top, b.Width(), b.Height(), kDivisor,
                                 colours[k == 0 ? 0 : 1], kLine, false, 0);
    }
  }
  ExpectSamePixels(*picture, *want);
}

TEST(KeyOutlineMasksTest, PartsAreTheRowsOfTheKeysStripsOnly) {
  KeyOutlineMasks masks;
  masks.Update(kBoxes, 1.0, kDivisor, kLine);
  const int apart = 2;
  const std::vector<Rect> parts = masks.Parts(std::span(&apart, 1));
  ASSERT_FALSE(parts.empty());
  Rect all;
  for (const Rect& part : parts) all = all.Union(part);
  EXPECT_EQ(all, masks.Covered(2));
  EXPECT_LT(all.left, kBoxes[2].left);  // the stroke's outer half
  EXPECT_GT(all.left, kBoxes[1].right);
}

}  // namespace
}  // namespace tumi
