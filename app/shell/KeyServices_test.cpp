#include "app/shell/KeyServices.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <thread>

#include "app/macros/MacroType.h"
#include "app/store/StoreTestSupport.h"
#include "app/ui/ProfileBook.h"
#include "platform/input/FakeVirtualHidDevice.h"
#include "platform/input/UhidPacket.h"
#include "platform/system/ProgramRunner.h"

namespace tessaro {
namespace {

using namespace std::chrono_literals;

constexpr platform::UsbId kServed{0x1A2C, 0x0E24};
constexpr int kUsageB = 5;
constexpr int kUsageC = 6;

class NoWorkerHost final : public DeviceWorkerHost {
 public:
  void DetectAndUpdatePages() override {}
  void StartEndpointWatch() override {}
  void CheckSoftwareVersion() override {}
  bool DeviceReady() override { return false; }
  void EnableWindow(bool) override {}
  void RunTask(DeviceTask) override {}
  void WriteTaskFinished(uint64_t) override {}
  void IdleTick() override {}
  void HandleFilterEvent(int) override {}
};

class NoNotice final : public InstallFailureNotice {
 public:
  void ShowInstallFailure(const std::string&) override { FAIL() << "the fake device is always there"; }
};

// Key services on the simulated keyboard, with the profiles of a real store.
class KeyServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store_.Open(folder_.Path(), "K1"));
    const std::vector<ProfileRecord> profiles = ProfileBook(store_).Reload();
    ASSERT_GE(profiles.size(), 2u);
    first_ = profiles[0].profile;
    second_ = profiles[1].profile;
    platform::InputFacilities facilities =
        platform::MakeSimulatedInputFacilities(clock_, {kServed}, log_, "");
    device_ = static_cast<platform::FakeVirtualHidDevice*>(facilities.device.get());
    typing_ = facilities.typing.get();
    keys_ = std::make_unique<KeyServices>(std::move(facilities), store_, clock_, worker_,
                                          [](int, int, int) {});
    ASSERT_TRUE(keys_->InstallDrivers(runner_, notice_, "/nowhere", {kServed}));
  }
  void TearDown() override { keys_.reset(); }

  void Assign(int32_t profile, int32_t key, int32_t kind, int32_t value) {
    KeyAssignment row;
    row.profile = profile;
    row.key_code = key;
    row.macro_type = kind;
    row.macro_value = value;
    ASSERT_GT(store_.SaveKeyAssignment(row), 0);
  }
  int32_t ProfileKey(int32_t profile) {
    KeyOtherData row;
    row.type = macro_type::kProfile;
    row.param = std::to_string(profile);
    return store_.AddKeyOtherData(row);
  }
  // The usages down in the last keyboard report, once `count` reports exist.
  std::vector<int> KeysDown(size_t count) {
    std::vector<platform::HidPacketRecord> records;
    for (int i = 0; i < 300; ++i) {
      records = device_->Records();
      std::erase_if(records, [](const auto& r) { return r.packet[1] != 1; });
      if (records.size() >= count) break;
      std::this_thread::sleep_for(10ms);
    }
    std::vector<int> down;
    if (records.size() < count) return {-1};
    const auto report = platform::InputReportOfPacket(records.back().packet).value();
    for (int usage = 0; usage < 256; ++usage) {
      if (report[2 + usage / 8] & (1 << (usage % 8))) down.push_back(usage);
    }
    return down;
  }
  size_t KeyboardReports() {
    const auto records = device_->Records();
    return std::count_if(records.begin(), records.end(),
                         [](const auto& r) { return r.packet[1] == 1; });
  }

  testing::TempFolder folder_;
  ConfigStore store_;
  platform::SteadyClock clock_;
  const platform::SimulationLog log_{"", clock_};
  NoWorkerHost host_;
  DeviceWorker worker_{host_, clock_};
  platform::FakeProgramRunner runner_;
  NoNotice notice_;
  FakeTextClipboard clipboard_;
  int32_t first_ = 0;
  int32_t second_ = 0;
  platform::FakeVirtualHidDevice* device_ = nullptr;
  platform::SimulatedTyping* typing_ = nullptr;
  std::unique_ptr<KeyServices> keys_;
};

// A profile key pressed while an assigned key is held: what the held key
// played is released, its release afterwards plays nothing, and its next
// press plays the new profile's assignment.
TEST_F(KeyServicesTest, AProfileSwitchReleasesWhatTheOldTableHeld) {
  Assign(first_, 'A', macro_type::kKey, kUsageB);
  Assign(second_, 'A', macro_type::kKey, kUsageC);
  const int32_t to_second = ProfileKey(second_);
  ASSERT_EQ(keys_->RebuildKeyTable(store_), 1);
  const size_t at_start = KeyboardReports();

  typing_->Key({KEY_A, true});
  EXPECT_EQ(KeysDown(at_start + 1), std::vector<int>{kUsageB});
  int switches = 0;
  ASSERT_TRUE(keys_->RunSoftwareFunction(to_second, clipboard_, runner_, [&] { ++switches; }));
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(store_.GetActiveProfile(), second_);
  EXPECT_EQ(KeysDown(at_start + 2), std::vector<int>{});
  const size_t after_switch = KeyboardReports();

  typing_->Key({KEY_A, false});
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(KeyboardReports(), after_switch);
  typing_->Key({KEY_A, true});
  EXPECT_EQ(KeysDown(after_switch + 1), std::vector<int>{kUsageC});
  typing_->Key({KEY_A, false});
  EXPECT_EQ(KeysDown(after_switch + 2), std::vector<int>{});
}

// A profile key whose profile was deleted (or came from another store).
TEST_F(KeyServicesTest, AProfileThatIsGoneChangesNothing) {
  Assign(first_, 'A', macro_type::kKey, kUsageB);
  const int32_t to_gone = ProfileKey(second_);
  int32_t now_active = 0;
  ASSERT_EQ(ProfileBook(store_).Delete(second_, now_active), ProfileBook::Result::kDone);
  ASSERT_EQ(keys_->RebuildKeyTable(store_), 1);
  const size_t at_start = KeyboardReports();

  int switches = 0;
  EXPECT_FALSE(keys_->RunSoftwareFunction(to_gone, clipboard_, runner_, [&] { ++switches; }));
  EXPECT_EQ(switches, 0);
  EXPECT_EQ(store_.GetActiveProfile(), first_);
  typing_->Key({KEY_A, true});
  EXPECT_EQ(KeysDown(at_start + 1), std::vector<int>{kUsageB});
}

}  // namespace
}  // namespace tessaro
