#include "platform/hid/SimulatedPlug.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/hid/SimulatedDeviceChanges.h"
#include "platform/hid/SimulatedKeyboard.h"
#include "platform/input/KeyLineFeed.h"

namespace platform {
namespace {

using Action = SimulatedPlug::Action;

TEST(SimulatedPlug, ParsesItsLinesAndRefusesBadOnes) {
  struct Case {
    const char* line;
    std::optional<SimulatedPlug::Command> command;
    bool error;
  };
  const Case cases[] = {
      {"unplug", SimulatedPlug::Command{Action::kUnplug, 0}, false},
      {"  plug \r", SimulatedPlug::Command{Action::kPlug, 0}, false},
      {"unplug 101", SimulatedPlug::Command{Action::kUnplug, 0, 101}, false},
      {"plug 201", SimulatedPlug::Command{Action::kPlug, 0, 201}, false},
      {"fail 3", SimulatedPlug::Command{Action::kFail, 3}, false},
      {"fail 0", SimulatedPlug::Command{Action::kFail, 0}, false},
      {"down A", std::nullopt, false},
      {"unplugged", std::nullopt, false},
      {"fail", std::nullopt, true},
      {"fail -1", std::nullopt, true},
      {"fail 3x", std::nullopt, true},
      {"fail 1 2", std::nullopt, true},
      {"fail 99999999999", std::nullopt, true},
      {"plug now", std::nullopt, true},
      {"plug 0", std::nullopt, true},
      {"unplug -101", std::nullopt, true},
      {"unplug 101 201", std::nullopt, true},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::vector<std::string_view> words = KeyLineFeed::Words(c.line);
    EXPECT_EQ(SimulatedPlug::Parse(words, error), c.command) << c.line;
    EXPECT_EQ(!error.empty(), c.error) << c.line << ": " << error;
  }
}

class PluggedKeyboard : public ::testing::Test {
 protected:
  PluggedKeyboard()
      // One file per test: CTest runs the tests side by side.
      : log_path_(std::filesystem::temp_directory_path() /
                  (std::string("tessaro-plug-") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log")),
        log_(log_path_.string(), clock_) {
    std::filesystem::remove(log_path_);
  }
  ~PluggedKeyboard() override { std::filesystem::remove(log_path_); }

  std::string LogText() {
    std::ifstream in(log_path_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
  }

  FakeClock clock_;
  std::filesystem::path log_path_;
  SimulationLog log_;
  SimulatedPlug plug_;
  SimulatedKeyboard::IdSource ids_ = [] {
    return std::optional<SimulatedKeyboard::Ids>(SimulatedKeyboard::Ids{0x1A2C, 0x0E24});
  };
  SimulatedKeyboard keyboard_{ids_, log_, clock_, {}, &plug_};
  SimulatedDeviceChanges changes_{
      plug_, {SimulatedPlug::kEveryModel}, [this](int) { return ids_(); }};
};

// A pulled plug: the interfaces leave the list, handles still open fail, and
// both interfaces are reported gone, as udev reports two hidraw nodes; pushed
// back, both arrive and a new handle works.
TEST_F(PluggedKeyboard, PullingThePlugRemovesBothInterfacesUntilItIsPushedBack) {
  std::unique_ptr<HidDevice> command = keyboard_.Open(keyboard_.PathOf(2));
  ASSERT_TRUE(command);
  const uint8_t report[4] = {0x07, 0xF7, 0x01, 0x02};
  uint8_t read[4] = {0x07};
  EXPECT_FALSE(Readable(changes_.Fd()));

  plug_.Unplug();
  plug_.Unplug();  // no second removal
  EXPECT_TRUE(keyboard_.Enumerate().empty());
  EXPECT_EQ(command->SendFeature(report), -1);
  EXPECT_EQ(command->Write(report), -1);
  EXPECT_EQ(command->GetFeature(read), -1);
  ASSERT_TRUE(Readable(changes_.Fd()));
  using Kind = DeviceChange::Kind;
  EXPECT_EQ(changes_.TakeChanges(),
            (std::vector<DeviceChange>{{Kind::kRemoval, "HID#VID_1A2C&PID_0E24&MI_02"},
                                       {Kind::kRemoval, "HID#VID_1A2C&PID_0E24&MI_03"}}));

  plug_.Plug();
  EXPECT_EQ(changes_.TakeChanges(),
            (std::vector<DeviceChange>{{Kind::kArrival, "HID#VID_1A2C&PID_0E24&MI_02"},
                                       {Kind::kArrival, "HID#VID_1A2C&PID_0E24&MI_03"}}));
  EXPECT_EQ(keyboard_.Enumerate().size(), 2u);
  EXPECT_EQ(keyboard_.Open(keyboard_.PathOf(2))->SendFeature(report), 4);
  EXPECT_EQ(LogText(),
            "0.000 LOST MI_02/feature 07 F7 01 02\n"
            "0.000 LOST MI_02/output 07 F7 01 02\n"
            "0.000 MI_02 feature 07 F7 01 02\n");
}

TEST_F(PluggedKeyboard, FailNFailsTheNextNSendsOnly) {
  std::unique_ptr<HidDevice> command = keyboard_.Open(keyboard_.PathOf(2));
  const uint8_t report[2] = {0x07, 0xF0};
  plug_.FailNextSends(2);
  EXPECT_EQ(command->Write(report), -1);
  EXPECT_EQ(command->SendFeature(report), -1);
  EXPECT_EQ(command->Write(report), 2);
  plug_.FailNextSends(5);
  plug_.FailNextSends(0);  // called off
  EXPECT_EQ(command->SendFeature(report), 2);
  EXPECT_TRUE(changes_.TakeChanges().empty()) << "a failing send is no removal";
}

// Two models on one plug: a model's own line pulls its keyboard only and is
// reported for it only; the bare lines move every cable, and each keyboard
// is reported once, when its own state changes.
TEST_F(PluggedKeyboard, AModelsOwnLinePullsOnlyItsKeyboard) {
  const auto ids = [](int model) -> std::optional<SimulatedKeyboard::Ids> {
    return SimulatedKeyboard::Ids{0x3F2A, static_cast<uint16_t>(model)};
  };
  SimulatedPlug plug;
  SimulatedKeyboard first{[&] { return ids(101); }, log_, clock_, "101", &plug, 101};
  SimulatedKeyboard second{[&] { return ids(201); }, log_, clock_, {}, &plug, 201};
  SimulatedDeviceChanges changes{plug, {201, 101}, ids};
  using Kind = DeviceChange::Kind;
  const auto both = [](Kind kind, const char* product) {
    const std::string head = std::string("HID#VID_3F2A&PID_") + product + "&MI_0";
    return std::vector<DeviceChange>{{kind, head + "2"}, {kind, head + "3"}};
  };
  const auto concat = [](std::vector<DeviceChange> a, const std::vector<DeviceChange>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };

  plug.Unplug(101);
  plug.Unplug(101);
  EXPECT_TRUE(first.Enumerate().empty());
  EXPECT_EQ(second.Enumerate().size(), 2u);
  EXPECT_TRUE(plug.SendFails(101));
  EXPECT_FALSE(plug.SendFails(201));
  EXPECT_EQ(changes.TakeChanges(), both(Kind::kRemoval, "0065"));

  plug.Unplug();  // only the one still in is reported
  EXPECT_TRUE(second.Enumerate().empty());
  EXPECT_EQ(changes.TakeChanges(), both(Kind::kRemoval, "00C9"));

  plug.Plug(201);
  EXPECT_TRUE(first.Enumerate().empty());
  EXPECT_EQ(second.Enumerate().size(), 2u);
  EXPECT_EQ(changes.TakeChanges(), both(Kind::kArrival, "00C9"));

  plug.Plug();
  EXPECT_EQ(first.Enumerate().size(), 2u);
  EXPECT_EQ(changes.TakeChanges(), both(Kind::kArrival, "0065"));
  plug.Unplug();
  EXPECT_EQ(changes.TakeChanges(),
            concat(both(Kind::kRemoval, "0065"), both(Kind::kRemoval, "00C9")));
}

}  // namespace
}  // namespace platform
