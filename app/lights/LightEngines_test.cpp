#include "app/lights/LightEngines.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/lights/LightTestFakes.h"
#include "app/link/CommandReports.h"
#include "app/link/LinkTestRig.h"
#include "platform/audio/FakeLoopbackCapture.h"
#include "platform/screen/FakeScreenCapture.h"
#include "platform/system/testing/WaitUntil.h"

namespace tessaro {
namespace {

using platform::testing::WaitUntil;

struct EnginesRig : test::LinkRig {
  platform::FakeScreenCapture* screen = nullptr;
  test::FakeKeyPicture picture;
  KeyboardCommands commands{*link, clock};
  std::unique_ptr<LightEngines> engines;

  EnginesRig() {
    link->AddAcceptedMode(0x1A2C, 0x0E24, "", 100, 0, "");
    hid->AddInterface(0x1A2C, 0x0E24, 2);
    hid->AddInterface(0x1A2C, 0x0E24, 3);
    link->OpenAll();
    link->SelectDeviceType(100);
    auto fake_screen = std::make_unique<platform::FakeScreenCapture>(180, 60);
    screen = fake_screen.get();
    LightEngines::Facilities facilities{
        std::make_unique<platform::FakeLoopbackCapture>(platform::SampleForm::kInt16),
        std::make_unique<platform::FakeLoopbackCapture>(platform::SampleForm::kFloat32),
        std::move(fake_screen)};
    engines = std::make_unique<LightEngines>(std::move(facilities), commands, picture, clock);
  }
};

LightKeyLayout OneKey() {
  LightKeyLayout layout;
  layout.rows = 1;
  layout.columns = 1;
  layout.key_matrix[0][0] = 0x41;
  layout.light_slots[0x41] = 7;
  return layout;
}

TEST(LightEnginesTest, ScreenModeOfAFirstGenerationKeyboardStreamsTheScreen) {
  EnginesRig rig;
  rig.screen->Fill(0, 0, 180, 60, 0x00FF00);
  rig.engines->LoadLayout(OneKey(), 100, 0);
  rig.engines->ShowMode(true, 0x400);
  // The screen thread fills the grid; the worker's tick then streams it.
  ASSERT_TRUE(WaitUntil([&] { return rig.engines->IdleTick(); })) << "no frame was streamed";
  EXPECT_EQ(rig.picture.colors[0x41], 0x00FF00u);
  // The key's light slot 7 carries the screen's green in the stream frame:
  // red, green, blue at 7 x 3 of the frame's colour bytes.
  std::vector<std::vector<uint8_t>> frames;
  for (const platform::HidReportRecord& r : rig.hid->Records())
    if (r.kind == platform::HidReportRecord::Kind::kOutput && r.bytes.size() > 28 &&
        r.bytes[1] == command::kStreamFrameCode)
      frames.push_back(r.bytes);
  ASSERT_GE(frames.size(), static_cast<size_t>(command::kStreamReports));
  const std::vector<uint8_t>& first = frames[frames.size() - command::kStreamReports];
  EXPECT_EQ(first[3], 0);  // offset 0: the report that holds slot 7
  EXPECT_EQ(std::vector<uint8_t>(first.begin() + 5 + 21, first.begin() + 5 + 24),
            (std::vector<uint8_t>{0x00, 0xFF, 0x00}));
  rig.engines->ShowMode(false, 0x400);
  rig.Clear();
  EXPECT_FALSE(rig.engines->IdleTick());
  rig.engines->Stop();
  EXPECT_TRUE(rig.Sent().empty());
}

// Frames begin one refresh period apart: the worker rests what is left of the
// period after a frame took its time to send, and a whole period after a tick
// that ran late; with nothing streamed it is not woken at all.
TEST(LightEnginesTest, StreamFramesBeginOneRefreshPeriodApart) {
  EnginesRig rig;
  rig.screen->Fill(0, 0, 180, 60, 0x0000FF);
  rig.engines->LoadLayout(OneKey(), 100, 0);
  rig.engines->SetRefreshPeriod(66);
  EXPECT_EQ(rig.engines->IdlePeriod(), std::nullopt);
  rig.engines->ShowMode(true, 0x400);
  ASSERT_TRUE(WaitUntil([&] { return rig.engines->IdleTick(); })) << "no frame was streamed";
  // The screen grab's thread rests on the same fake clock and moves it at any
  // time: a measurement it crossed is taken again.
  bool rests_the_rest = false;
  for (int attempt = 0; attempt < 200 && !rests_the_rest; ++attempt) {
    const platform::Milliseconds taken = rig.clock.Now();
    if (!rig.engines->IdleTick()) continue;
    const platform::Milliseconds sending = rig.clock.Now() - taken;
    ASSERT_GE(sending, KeyboardCommands::kChunkWait * command::kStreamReports)
        << "a frame's chunks are paced";
    const std::optional<platform::Milliseconds> period = rig.engines->IdlePeriod();
    if (rig.clock.Now() - taken != sending) continue;
    rests_the_rest = period == platform::Milliseconds(66) - sending;
  }
  EXPECT_TRUE(rests_the_rest) << "the worker does not rest what is left of the period";
  rig.clock.Advance(platform::Milliseconds(100));
  EXPECT_EQ(rig.engines->IdlePeriod(), platform::Milliseconds(66));
  rig.engines->ShowMode(false, 0x400);
  EXPECT_EQ(rig.engines->IdlePeriod(), std::nullopt);
  rig.engines->Stop();
}

TEST(LightEnginesTest, MusicModeSendsLevelsForEveryTypeAndPaintsOnlyForTheFirstGeneration) {
  EnginesRig rig;
  rig.engines->LoadLayout(OneKey(), 201, 0);
  rig.engines->SetMusicParameters(2, 1.0f, 5);
  rig.engines->ShowMode(true, 0x200);
  rig.engines->StartLevelCapture();
  ASSERT_TRUE(WaitUntil([&] { return !rig.Sent().empty(); })) << "no level was sent";
  rig.engines->Stop();
  EXPECT_EQ(rig.Sent().front(), "MI_02 feature 8: 07 23 45 67 89 02 05");
  EXPECT_FALSE(rig.engines->IdleTick());  // type 201 makes its own effect
}

// A first-generation keyboard in a music mode: the worker wakes for the
// frames anyway, so the level report goes out after each frame and the level
// capture's thread rests; leaving the mode gives the polling back.
TEST(LightEnginesTest, WhileTheMusicStreamsTheWorkerSendsTheLevelAfterEachFrame) {
  EnginesRig rig;
  rig.engines->LoadLayout(OneKey(), 100, 0);
  rig.engines->SetMusicParameters(2, 1.0f, 5);
  rig.engines->StartLevelCapture();
  rig.engines->ShowMode(true, 0x200);
  // The thread rests on the fake clock, which its rests move on at once: had
  // it polled, it would have sent level after level by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(rig.Sent().empty()) << rig.Sent().front();
  for (int frame = 0; frame < 3; ++frame) rig.engines->IdleTick();
  EXPECT_EQ(rig.Sent(), std::vector<std::string>(3, "MI_02 feature 8: 07 23 45 67 89 02 05"));

  rig.engines->ShowMode(true, 0x400);
  rig.engines->ShowMode(true, 0x200);
  rig.engines->LoadLayout(OneKey(), 201, 0);  // no longer streamed: the thread polls
  rig.Clear();
  ASSERT_TRUE(WaitUntil([&] { return rig.Sent().size() >= 3; })) << "the thread sent no level";
  rig.engines->Stop();
}

}  // namespace
}  // namespace tessaro
