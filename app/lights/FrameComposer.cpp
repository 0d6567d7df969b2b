#include "app/lights/FrameComposer.h"

namespace tessaro {

namespace {

constexpr int kColumns = LightPicture::kColumns;
constexpr int kRows = LightPicture::kRows;

// Row r from 1 on shows the foreground where the column reaches it.
float RowThreshold(int row) {
  return static_cast<float>(kRows - row) / kRows;
}

// Row 0: the bass bar reaches the column.
bool BassLit(int column, float bass) {
  constexpr int kMiddle = kColumns / 2;
  const int distance = column < kMiddle ? (kMiddle - 1 - column) : (column - kMiddle);
  return static_cast<float>(distance) / kMiddle < bass;
}

}  // namespace

void FrameComposer::ComposeCells(const std::array<float, LightPicture::kColumns>& heights,
                                 const LightPicture& foreground, const LightPicture& background,
                                 std::span<const PictureCell> cells, LightPicture& frame) {
  const float bass = heights[kBassColumn] - kBassThreshold;
  for (const PictureCell& cell : cells) {
    const int c = cell.column;
    const int r = cell.row;
    if (c < 0 || c >= kColumns || r < 0 || r >= kRows) continue;
    const bool lit = r == 0 ? BassLit(c, bass) : heights[c] > RowThreshold(r);
    frame.At(c, r) = lit ? foreground.At(c, r) : background.At(c, r);
  }
}

void FrameComposer::Compose(const std::array<float, LightPicture::kColumns>& heights,
                            const LightPicture& foreground, const LightPicture& background,
                            LightPicture& frame) {
  for (int r = 1; r < kRows; ++r) {
    const float threshold = RowThreshold(r);
    const int base = r * kColumns;
    for (int c = 0; c < kColumns; ++c) {
      frame.cells[base + c] =
          heights[c] > threshold ? foreground.cells[base + c] : background.cells[base + c];
    }
  }
  const float bass = heights[kBassColumn] - kBassThreshold;
  for (int c = 0; c < kColumns; ++c) {
    frame.cells[c] = BassLit(c, bass) ? foreground.cells[c] : background.cells[c];
  }
}

}  // namespace tessaro
