#include "app/lights/Visualizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/lights/ColorMath.h"
#include "platform/audio/FakeLoopbackCapture.h"
#include "platform/system/testing/WaitUntil.h"

namespace tessaro {
namespace {

using platform::testing::WaitUntil;

constexpr uint32_t kGreen = 0x00FF00, kYellow = 0x00FFFF, kRed = 0x0000FF, kBlue = 0xFF0000;

// Three periods over the analysis history, at full scale.
std::vector<float> BassTone() {
  std::vector<float> tone(4 * 256);
  for (size_t g = 0; g < 256; ++g) {
    std::fill_n(&tone[4 * g], 4, std::sin(2.0f * static_cast<float>(M_PI) * 3.0f * g / 256.0f));
  }
  return tone;
}

struct VisualizerRig {
  platform::FakeLoopbackCapture capture{platform::SampleForm::kFloat32};
  platform::FakeClock clock;
  Visualizer engine{capture, clock};
};

// Silence leaves only the background, row 0 included (the bass stays below
// the bar's threshold), whatever the foreground is.
TEST(VisualizerTest, SilenceShowsOnlyTheBackground) {
  struct Case {
    int background;
    std::vector<std::pair<int, uint32_t>> rows;  // row -> colour in every column
  };
  const Case cases[] = {
      {7, {{0, color::Dim(kBlue, 153)}, {1, color::Dim(kBlue, 153)}, {63, color::Dim(kBlue, 153)}}},
      // Bands of green, yellow, red from the bottom at level 60; row 0 runs
      // red at the edges to green in the middle.
      {9,
       {{63, 0x009800},
        {43, 0x009800},
        {42, 0x009898},
        {22, 0x009898},
        {21, 0x000098},
        {1, 0x000098}}},
  };
  for (const Case& c : cases) {
    VisualizerRig rig;
    rig.engine.SetPatterns({/*foreground=*/16, 270, c.background, 60});
    rig.capture.Open();
    rig.capture.AddPacket(std::vector<float>(4 * 256, 0.0f));
    for (int frame = 0; frame < 3; ++frame) rig.engine.RunFrame();
    const LightPicture frame = rig.engine.CurrentFrame();
    for (const auto& [row, expected] : c.rows) {
      for (int col = 0; col < LightPicture::kColumns; ++col) {
        ASSERT_EQ(frame.At(col, row), expected)
            << "background " << c.background << " cell " << col << "," << row;
      }
    }
    if (c.background == 9) {
      EXPECT_EQ(frame.At(0, 0), 0x000098u);
      EXPECT_EQ(frame.At(255, 0), 0x000098u);
      EXPECT_EQ(frame.At(127, 0), 0x009800u);
      EXPECT_EQ(frame.At(128, 0), 0x009800u);
      EXPECT_EQ(frame.At(80, 0), 0x009898u);
    }
  }
}

TEST(VisualizerTest, PatternNineAtFullLevelRunsGreenYellowRedUpwards) {
  PatternLayer layer;
  layer.Paint(9, 100, 0);
  EXPECT_EQ(layer.Picture().At(10, 63), color::Dim(kGreen, 255));
  EXPECT_EQ(layer.Picture().At(10, 32), color::Dim(kYellow, 255));
  EXPECT_EQ(layer.Picture().At(10, 5), color::Dim(kRed, 255));
}

TEST(VisualizerTest, HuePatternsFollowTheHueAngleAndUnknownPatternsKeepThePicture) {
  PatternLayer layer;
  layer.Paint(19, 100, 0);
  EXPECT_EQ(layer.Picture().At(3, 3), color::Hsv(0, 255, 255));
  layer.Paint(19, 100, 120);
  EXPECT_EQ(layer.Picture().At(3, 3), color::Hsv(120, 255, 255));
  layer.Paint(21, 100, 240);
  EXPECT_EQ(layer.Picture().At(3, 3), color::Hsv(120, 255, 255));

  layer.Paint(16, 100, 10);  // hue 256 - column + angle
  EXPECT_EQ(layer.Picture().At(6, 40), color::Hsv(260, 255, 255));
  layer.Paint(17, 100, 0);  // wheel around (128, 32): straight right of it is 180 degrees
  EXPECT_EQ(layer.Picture().At(200, 32), color::Hsv(180, 255, 255));
  EXPECT_EQ(layer.Picture().At(20, 32), color::Hsv(0, 255, 255));
  layer.Paint(15, 100, 0);
  EXPECT_EQ(layer.Picture().At(0, 10), color::Dim(color::SineRainbow(0), 255));
}

// Painting only the cells the keys sample gives them the colours a whole
// picture has there, frame after frame and across pattern changes (the
// layers cache what they painted).
TEST(VisualizerTest, SampledCellsShowWhatTheWholePictureShows) {
  std::vector<PictureCell> cells;
  for (int column : {0, 5, 100, 127, 128, 160, 200, 255}) {
    for (int row : {0, 1, 2, 20, 32, 40, 63}) cells.push_back({column, row});
  }
  const std::pair<int, int> cases[] = {{16, 17}, {18, 15}, {19, 20}, {2, 9}, {17, 18}};
  for (const auto& [foreground, background] : cases) {
    VisualizerRig whole;
    VisualizerRig sampled;
    sampled.engine.SetSampledCells(cells);
    std::vector<uint32_t> expected(cells.size());
    std::vector<uint32_t> got(cells.size());
    auto frame = [&](int fore, int back) {
      for (VisualizerRig* rig : {&whole, &sampled}) {
        rig->engine.SetPatterns({fore, 270, back, 60});
        if (!rig->capture.IsOpen()) rig->capture.Open();
        rig->capture.AddPacket(BassTone());
        rig->engine.RunFrame();
      }
      whole.engine.SampleFrame(cells, expected);
      sampled.engine.SampleFrame(cells, got);
      return expected == got;
    };
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(frame(foreground, background)) << foreground << "/" << background << " " << i;
    }
    ASSERT_TRUE(frame(2, 9)) << foreground << "/" << background << " then 2/9";
    ASSERT_TRUE(frame(foreground, background)) << foreground << "/" << background << " again";
  }
}

TEST(VisualizerTest, HueStepsByFiveAndWraps) {
  VisualizerRig rig;
  for (int frame = 0; frame < 72; ++frame) rig.engine.RunFrame();
  EXPECT_EQ(rig.engine.HueAngle(), 360);
  rig.engine.RunFrame();
  EXPECT_EQ(rig.engine.HueAngle(), 5);
}

// A loud bass tone lights the lower rows of the low columns and widens the bass bar.
TEST(VisualizerTest, BassToneLightsTheLowColumnsAndTheBar) {
  VisualizerRig rig;
  rig.engine.SetPatterns({/*foreground=*/2, 270, /*background=*/0, 100});
  rig.capture.Open();
  rig.capture.AddPacket(BassTone());
  rig.engine.RunFrame();
  const LightPicture frame = rig.engine.CurrentFrame();
  const uint32_t red = color::Dim(kRed, 255);
  EXPECT_EQ(frame.At(8, 63), red);
  EXPECT_EQ(frame.At(8, 30), red);
  EXPECT_EQ(frame.At(8, 10), 0u);
  EXPECT_EQ(frame.At(200, 63), 0u);
  // The bar grows from the middle towards both edges.
  EXPECT_EQ(frame.At(100, 0), red);
  EXPECT_EQ(frame.At(160, 0), red);
  EXPECT_EQ(frame.At(0, 0), 0u);
  EXPECT_EQ(frame.At(255, 0), 0u);
}

// The output goes away while a bass tone plays: the capture closes and the
// bars fall frame by frame until the keys show only the background.
TEST(VisualizerTest, DeviceGoneClosesTheCaptureAndTheHeightsDecay) {
  VisualizerRig rig;
  rig.engine.SetPatterns({/*foreground=*/2, 270, /*background=*/0, 100});
  rig.engine.SetEnabled(true);
  rig.capture.Open();
  rig.capture.AddPacket(BassTone());
  rig.engine.RunFrame();
  float previous = rig.engine.Analyzer().Heights()[8];
  ASSERT_GT(previous, 0.5f);
  ASSERT_EQ(rig.engine.CurrentFrame().At(8, 63), color::Dim(kRed, 255));

  rig.capture.AddDeviceGone();
  for (int frame = 0; frame < 60; ++frame) {
    rig.engine.RunFrame();
    const float height = rig.engine.Analyzer().Heights()[8];
    ASSERT_LE(height, previous * 0.8f * 1.0001f) << "frame " << frame;
    previous = height;
  }
  EXPECT_FALSE(rig.capture.IsOpen());
  EXPECT_LT(previous, 1e-4f);
  EXPECT_EQ(rig.engine.CurrentFrame().At(8, 63), 0u);
  EXPECT_EQ(rig.engine.CurrentFrame().At(100, 0), 0u);
}

TEST(VisualizerTest, KeepingUpOpensTheCaptureOnlyWhileEnabledAndStarted) {
  VisualizerRig rig;
  rig.engine.SetEnabled(true);
  rig.engine.KeepUp();
  EXPECT_EQ(rig.capture.OpenCount(), 0) << "opened before it was started";
  ASSERT_TRUE(rig.engine.Start());
  EXPECT_FALSE(rig.engine.Start());
  rig.engine.KeepUp();
  EXPECT_TRUE(rig.capture.IsOpen());
  rig.engine.SetEnabled(false);
  rig.engine.KeepUp();
  EXPECT_FALSE(rig.capture.IsOpen());
  rig.engine.SetEnabled(true);
  rig.engine.KeepUp();
  rig.engine.Stop();
  EXPECT_FALSE(rig.capture.IsOpen());
  EXPECT_EQ(rig.capture.OpenCount(), 2);
}

// Frames run as the worker samples, as many as periods passed, each with the
// sound of its period: the picture is the one frames on time would have made.
TEST(VisualizerTest, FramesCaughtUpMatchFramesOnTime) {
  const std::vector<float> silence(4 * 256, 0.0f);
  VisualizerRig on_time;
  VisualizerRig caught_up;
  for (VisualizerRig* rig : {&on_time, &caught_up}) {
    rig->engine.SetPatterns({/*foreground=*/2, 270, /*background=*/0, 100});
    rig->engine.SetEnabled(true);
    rig->engine.Start();
  }
  caught_up.engine.KeepUp();  // opens the capture and runs the first frame
  on_time.capture.Open();
  on_time.engine.RunFrame();
  // Samples at 33 and 78 ms: frames due at 15 and 30 ms, then at 45, 60 and
  // 75 ms; each period's sound is a packet, the first of them a bass tone.
  for (const auto& [advance, frames] : {std::pair{33, 2}, std::pair{45, 3}}) {
    for (int f = 0; f < frames; ++f) {
      for (VisualizerRig* rig : {&on_time, &caught_up}) {
        rig->capture.AddPacket(f == 0 ? BassTone() : silence);
      }
      on_time.engine.RunFrame();
    }
    caught_up.clock.Advance(platform::Milliseconds(advance));
    caught_up.engine.KeepUp();
    EXPECT_EQ(caught_up.capture.Pending(), 0u);
    EXPECT_EQ(caught_up.engine.HueAngle(), on_time.engine.HueAngle());
    EXPECT_EQ(caught_up.engine.Analyzer().Heights(), on_time.engine.Analyzer().Heights());
    ASSERT_GT(caught_up.engine.Analyzer().Heights()[8], 0.0f);
    EXPECT_EQ(caught_up.engine.CurrentFrame().cells, on_time.engine.CurrentFrame().cells);
  }
  // After a long gap only a few frames are caught up.
  const int hue = caught_up.engine.HueAngle();
  caught_up.clock.Advance(platform::Milliseconds(1000));
  caught_up.engine.KeepUp();
  EXPECT_EQ(caught_up.engine.HueAngle(),
            hue + Visualizer::kMostFramesAtOnce * Visualizer::kHueStep);
  caught_up.clock.Advance(platform::Milliseconds(14));
  caught_up.engine.KeepUp();
  EXPECT_EQ(caught_up.engine.HueAngle(), hue + Visualizer::kMostFramesAtOnce * Visualizer::kHueStep)
      << "the next frame is a whole period after the gap";
}

}  // namespace
}  // namespace tessaro
