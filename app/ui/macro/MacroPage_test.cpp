#include "app/ui/macro/MacroPage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

#include "app/store/ConfigStore.h"
#include "app/store/StoreTestSupport.h"
#include "app/ui/PageHost.h"
#include "app/ui/macro/MacroSettings.h"
#include "platform/input/FakeFilterDevice.h"
#include "platform/input/StrokeSources.h"
#include "platform/system/Clock.h"
#include "uilib/controls/MPanel.h"
#include "uilib/testing/HeadlessUi.h"
#include "uilib/testing/RecordingDialog.h"

namespace tessaro {
namespace {

TEST(MacroSettings, FieldsWithoutANumberCountAsTheDefault) {
  struct Case {
    const char* text;
    int32_t play_count;
    int32_t fixed_delay;
  } cases[] = {
      {"", 1, 10},  {"abc", 1, 10},  {"0", 1, 0},   {"150", 99, 150},
      {"7x", 7, 7}, {" 42", 42, 42}, {"-5", 1, 10}, {"99999", 99, 99999},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayCountFromText(c.text), c.play_count) << '"' << c.text << '"';
    EXPECT_EQ(FixedDelayFromText(c.text), c.fixed_delay) << '"' << c.text << '"';
  }
}

// The window's part: a dialog with the page's panel, the store, and the UI
// thread's queue run by hand.
class TestHost final : public PageHost {
 public:
  tumi::MDialog& Window() override { return dialog; }
  ConfigStore& Store() override { return store; }
  KeyboardCommands& Commands() override { std::abort(); }
  platform::Clock& Clock() override { return clock; }
  Application* Shell() override { return nullptr; }
  const DeviceDescription* Description() override { return nullptr; }
  KeyServices* Keys() override { return nullptr; }
  platform::ProgramRunner* Runner() override { return nullptr; }
  int DeviceType() override { return 201; }
  int ConnectionMode() override { return 0; }
  platform::FileDialog* Files() override { return nullptr; }
  void RebuildKeyTable() override { ++rebuilds; }
  std::optional<tumi::Rect> PictureRect(KeyboardPicture) override { return std::nullopt; }
  void QueueTask(DeviceTask) override {}
  void PostToUi(std::function<void()> work) override { posted.push_back(std::move(work)); }
  void SelectPage(int) override {}
  void RefreshPages() override {}

  void RunPosted() {
    while (!posted.empty()) {
      auto work = std::move(posted.front());
      posted.pop_front();
      work();
    }
  }

  tumi::testing::RecordingDialog dialog;
  ConfigStore store;
  platform::FakeClock clock;
  std::deque<std::function<void()>> posted;
  int rebuilds = 0;
};

class MacroPageTest : public ::testing::Test {
 protected:
  MacroPageTest() {
    EXPECT_TRUE(host.store.Open(folder.Path(), "test"));
    host.dialog.Create(platform::kNoWindow, tumi::Rect{0, 0, 1280, 720});
    panel = static_cast<tumi::MPanel*>(host.dialog.GetPaintManager().AddControl(
        std::make_unique<tumi::MPanel>(&host.dialog, 52, tumi::Rect{80, 50, 1279, 719}, 1)));
    page.Create(*panel);
    page.Place(panel->GetRect());
    macro = host.store.AddMacro("Macro 1");
    page.ReloadMacros();
  }

  void Click(unsigned id) { page.OnNotify(id, 2, 0, 0); }
  // A key's press or release as the filter reports it, at a time in ms.
  bool Key(uint32_t vk, uint16_t scan, bool press, int64_t ms) {
    return filter.Stroke({0, {vk, scan, false}, press ? 1 : 0, ms * 1000});
  }
  std::string StoredSteps() {
    std::vector<MacroStep> steps;
    host.store.LoadMacroSteps(macro, steps);
    std::string text;
    for (const MacroStep& step : steps) {
      text +=
          step.desc + ":" + std::to_string(step.type) + ":" + std::to_string(step.delay_time) + " ";
    }
    return text;
  }

  tumi::testing::HeadlessUi ui;
  testing::TempFolder folder;
  TestHost host;
  tumi::MPanel* panel = nullptr;
  platform::FakeFilterDevice filter;
  platform::StrokeSources sources{filter, [] { return true; }, [] { return nullptr; }};
  MacroPage page{host, [this] { return &sources; }};
  int32_t macro = 0;
};

TEST_F(MacroPageTest, ASecondStartWhileRecordingKeepsTheFirstRecording) {
  Click(MacroPage::kStartRecording);
  ASSERT_TRUE(page.Recording());
  EXPECT_TRUE(Key('A', 0x1E, true, 1000));
  EXPECT_TRUE(Key('A', 0x1E, false, 1250));
  host.RunPosted();
  Click(MacroPage::kStartRecording);
  EXPECT_TRUE(Key('B', 0x30, true, 1400));
  EXPECT_TRUE(Key('B', 0x30, false, 1500));
  host.RunPosted();
  Click(MacroPage::kStopRecording);
  EXPECT_FALSE(page.Recording());
  // The measured delays run on across the second press: nothing restarted.
  EXPECT_EQ(StoredSteps(), "A:2:250 A:3:150 B:2:100 B:3:0 ");
  // Stopping gave the keyboard back.
  EXPECT_FALSE(Key('C', 0x2E, true, 1600));
}

TEST_F(MacroPageTest, ARecordingLeftRunningStopsAtTheStepLimitAndKeepsItsSteps) {
  Click(MacroPage::kStartRecording);
  int64_t ms = 1;
  for (int step = 0; step < MacroPage::kMaxSteps + 4; step += 2) {
    Key('A', 0x1E, true, ms++);
    Key('A', 0x1E, false, ms++);
    host.RunPosted();
  }
  EXPECT_FALSE(page.Recording());
  std::vector<MacroStep> steps;
  EXPECT_EQ(host.store.LoadMacroSteps(macro, steps), MacroPage::kMaxSteps);
  EXPECT_FALSE(Key('A', 0x1E, true, ms));
}

TEST_F(MacroPageTest, EndingTheProgramWhileRecordingSavesTheRecording) {
  Click(MacroPage::kStartRecording);
  Key('A', 0x1E, true, 1000);
  Key('A', 0x1E, false, 1040);
  host.RunPosted();
  page.BeforeExit();
  EXPECT_FALSE(page.Recording());
  EXPECT_EQ(StoredSteps(), "A:2:40 A:3:0 ");
  EXPECT_FALSE(Key('A', 0x1E, true, 1100));
}

}  // namespace
}  // namespace tessaro
