#include "platform/input/SimulatedTyping.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/input/FilterProtocol.h"
#include "platform/input/InputFacilities.h"
#include "platform/input/UhidPacket.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

constexpr UsbId kServed{0x1A2C, 0x0E24};

// The simulated input of a run: the real filter on the simulated keyboard.
class SimulatedInput : public ::testing::Test {
 protected:
  SimulatedInput() {
    char folder[] = "/tmp/tessaro-siminput-XXXXXX";
    folder_ = mkdtemp(folder);
    log_ = std::make_unique<SimulationLog>(folder_ + "/sim.log", clock_);
  }
  ~SimulatedInput() override {
    facilities_ = {};
    std::filesystem::remove_all(folder_);
  }

  void Make(const std::string& fifo = "", SimulatedPlug* plug = nullptr) {
    facilities_ = MakeSimulatedInputFacilities(clock_, {kServed}, *log_, fifo, plug);
  }
  // Writes the text into the FIFO as one writer.
  static void Write(const std::string& fifo, const std::string& text) {
    const int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
  }
  FilterDevice& Filter() { return *facilities_.filter; }
  void SetTable(std::vector<int32_t> virtual_keys) {
    const auto table = filter::BuildKeyTable(virtual_keys);
    ASSERT_TRUE(Filter().Control(filter::kSetKeyTable, table, {}));
    ASSERT_TRUE(Filter().Control(filter::kDiscardEvents, {}, {}));
    ASSERT_TRUE(Filter().Control(filter::kArm, {}, {}));
  }
  void Type(uint16_t code, bool down) { facilities_.typing->Key({code, down}); }

  std::optional<filter::KeyEvent> NextEvent() {
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
      for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(10ms);
      if (!done) Filter().CancelWaits();
    });
    std::array<uint8_t, filter::kEventSize> out{};
    const bool ok = Filter().Control(filter::kWaitKeyEvent, {}, out);
    done = true;
    watchdog.join();
    Filter().ResetCancel();
    if (!ok) return std::nullopt;
    return filter::DecodeKeyEvent(out);
  }

  // The log's lines without their time stamps, once `count` are there.
  std::vector<std::string> Lines(size_t count) {
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) {
      lines.clear();
      std::ifstream in(folder_ + "/sim.log");
      for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(line.find(' ') + 1));
      if (lines.size() >= count) break;
      std::this_thread::sleep_for(10ms);
    }
    return lines;
  }

  FakeClock clock_;
  std::string folder_;
  std::unique_ptr<SimulationLog> log_;
  InputFacilities facilities_;
};

TEST_F(SimulatedInput, TableKeysReachTheProgramAndOthersPass) {
  Make();
  SetTable({'A'});
  Type(KEY_A, true);
  Type(KEY_C, true);
  Type(KEY_C, false);
  Type(KEY_A, false);
  EXPECT_EQ(NextEvent(), (filter::KeyEvent{'A', true}));
  EXPECT_EQ(NextEvent(), (filter::KeyEvent{'A', false}));
  EXPECT_EQ(Lines(2), (std::vector<std::string>{"PASS down C", "PASS up C"}));

  // An empty table gives the keyboard back: every key reaches the system.
  const std::vector<uint8_t> zeros(filter::kClearSize, 0);
  ASSERT_TRUE(Filter().Control(filter::kSetKeyTable, zeros, {}));
  Type(KEY_A, true);
  Type(KEY_A, false);
  EXPECT_EQ(Lines(4)[2], "PASS down A");
  EXPECT_EQ(Lines(4)[3], "PASS up A");
}

// A key held while the table arrives: its release must reach whoever saw its
// press, so the keyboard is taken only once it is up.
TEST_F(SimulatedInput, AKeyHeldAtArmingIsReleasedWhereItWasPressed) {
  Make();
  Type(KEY_A, true);
  SetTable({'A'});
  Type(KEY_A, false);
  EXPECT_EQ(Lines(2), (std::vector<std::string>{"PASS down A", "PASS up A"}));
  // Once the key is up the filter takes the keyboard within its retry.
  auto& backend = static_cast<FakeInputBackend&>(*facilities_.backend);
  const std::string node = backend.FindKeyboardNodes({kServed}).at(0);
  for (int i = 0; i < 100 && !backend.Grabbed(node); ++i) std::this_thread::sleep_for(10ms);
  Type(KEY_A, true);
  EXPECT_EQ(NextEvent(), (filter::KeyEvent{'A', true}));
}

TEST_F(SimulatedInput, VirtualDeviceReportsAndTheFifoAreLogged) {
  const std::string fifo = folder_ + "/keys";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Make(fifo);
  ASSERT_TRUE(facilities_.device->Create({"vhidev", 0xDEED, 0xFEED, {}}));
  const uint8_t consumer[] = {0xE9, 0x00};
  ASSERT_TRUE(facilities_.device->Write(BuildWritePacket(3, consumer)));
  Write(fifo, "down LEFTSHIFT\nup 42\n");
  EXPECT_EQ(Lines(3), (std::vector<std::string>{"VHID 03 E9 00", "PASS down LEFTSHIFT",
                                                "PASS up LEFTSHIFT"}));
}

// Pulling the plug lets go of a held key, keys typed meanwhile go nowhere,
// and the lines reach the plug; without a plug they are refused.
TEST_F(SimulatedInput, PlugLinesReachThePlugAndAPulledPlugReleasesHeldKeys) {
  const std::string fifo = folder_ + "/keys";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  SimulatedPlug plug;
  Make(fifo, &plug);
  Write(fifo, "down A\nunplug\ndown C\nup C\nfail 2\nplug\ndown C\nup C\n");
  EXPECT_EQ(Lines(7),
            (std::vector<std::string>{"PASS down A", "PASS up A", "PLUG unplug", "PLUG fail 2",
                                      "PLUG plug", "PASS down C", "PASS up C"}));
  EXPECT_TRUE(plug.Plugged());
  EXPECT_TRUE(plug.SendFails());
  EXPECT_TRUE(plug.SendFails());
  EXPECT_FALSE(plug.SendFails());

  facilities_ = {};
  std::filesystem::remove(folder_ + "/sim.log");
  Make(fifo);
  Write(fifo, "unplug\ndown B\nup B\n");
  EXPECT_EQ(Lines(2), (std::vector<std::string>{"PASS down B", "PASS up B"}));
}

// Two keyboards: "on T" types on the device type T keyboard, which only its
// own cable cuts off; a type not simulated, or a switch with a key still
// down, is refused and typing stays where it was.
TEST_F(SimulatedInput, OnTypesOnTheNamedKeyboardBehindItsOwnCable) {
  const std::string fifo = folder_ + "/keys";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  SimulatedPlug plug;
  constexpr UsbId kOther{0x1A2C, 0x0E25};
  facilities_ = MakeSimulatedInputFacilities(clock_, {kServed, kOther}, *log_, fifo, &plug,
                                             {{201, kServed}, {101, kOther}});
  Write(fifo, "on 101\ndown A\nunplug 101\ndown B\non 7\non 201\ndown C\non 101\nup C\n");
  EXPECT_EQ(Lines(5), (std::vector<std::string>{"PASS down A", "PASS up A", "PLUG unplug 101",
                                                "PASS down C", "PASS up C"}));
  EXPECT_TRUE(plug.Plugged(201));
  EXPECT_FALSE(plug.Plugged(101));
}

}  // namespace
}  // namespace platform
