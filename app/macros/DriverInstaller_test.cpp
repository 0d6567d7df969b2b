#include "app/macros/DriverInstaller.h"

#include <gtest/gtest.h>

#include "app/macros/FakeVHidev.h"
#include "platform/input/FakeFilterDevice.h"
#include "platform/input/FakeVirtualHidDevice.h"

namespace tessaro {
namespace {

class Notice final : public InstallFailureNotice {
 public:
  void ShowInstallFailure(const std::string& text) override {
    ++shown;
    said = text;
  }
  int shown = 0;
  std::string said;
};

class Handler final : public FilterEventHandler {
 public:
  bool OnFilterEvent(int32_t, bool) override { return true; }
};

class DriverInstallerTest : public ::testing::Test {
 protected:
  platform::FakeClock clock_;
  platform::FakeVirtualHidDevice uhid_{clock_};
  UhidVHidev device_{uhid_, clock_};
  platform::FakeFilterDevice filter_;
  FilterMonitor monitor_{filter_, device_};
  platform::FakeProgramRunner runner_;
  Notice notice_;
  Handler handler_;
  platform::KeyAccessProblem problem_;
  DriverInstaller installer_{
      device_, monitor_, runner_, notice_, "/opt/tessaro/driver", {{0x1234, 0xABCD}}, [this] {
        return problem_;
      }};
};

TEST_F(DriverInstallerTest, APresentDeviceNeedsNoInstallation) {
  EXPECT_TRUE(installer_.InstallDrivers(handler_));
  EXPECT_TRUE(runner_.Calls().empty());
  EXPECT_EQ(monitor_.ProxyCount(), 1);
  EXPECT_EQ(uhid_.Records().size(), 4u);  // everything released
}

TEST_F(DriverInstallerTest, TheRulesAreInstalledThroughPkexecAndTheDeviceFoundAfterwards) {
  uhid_.RefuseCreate(true);
  runner_.SetOnRun([&] { uhid_.RefuseCreate(false); });
  EXPECT_TRUE(installer_.InstallDrivers(handler_));
  ASSERT_EQ(runner_.Calls().size(), 1u);
  EXPECT_EQ(runner_.Calls()[0],
            (platform::FakeProgramRunner::Call{
                "pkexec",
                {"/opt/tessaro/driver/install-udev-rules.sh", "/opt/tessaro/driver", "1234:abcd"},
                true}));
  EXPECT_EQ(notice_.shown, 0);
}

TEST_F(DriverInstallerTest, AFailureSaysWhatIsMissingAndTheStepThatMendsIt) {
  using Kind = platform::KeyAccessProblem::Kind;
  struct Case {
    platform::KeyAccessProblem problem;
    bool rules_tried;  // installing the rules can help
    std::string missing;
    std::string step;
  } cases[] = {
      {{Kind::kNoModule, "/dev/uhid", "uhid"}, false, "/dev/uhid (uhid)", "sudo modprobe uhid"},
      {{Kind::kNoPermission, "/dev/uinput", "uinput"},
       true,
       "/dev/uinput",
       "sudo /opt/tessaro/driver/install-udev-rules.sh /opt/tessaro/driver 1234:abcd"},
      {{Kind::kRulesNotApplied, "/dev/uhid", "uhid"}, false, "/dev/uhid", "sudo udevadm trigger"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    platform::FakeProgramRunner runner;
    Notice notice;
    problem_ = c.problem;
    DriverInstaller installer(device_, monitor_, runner, notice, "/opt/tessaro/driver",
                              {{0x1234, 0xABCD}}, [this] { return problem_; });
    uhid_.RefuseCreate(true);
    runner.SetExitCode(0);  // the helper's own word does not count
    EXPECT_FALSE(installer.InstallDrivers(handler_));
    EXPECT_EQ(runner.Calls().size(), c.rules_tried ? 1u : 0u);
    EXPECT_EQ(notice.shown, 1);
    EXPECT_EQ(notice.said, installer.Problem());
    EXPECT_NE(notice.said.find(c.missing), std::string::npos) << notice.said;
    EXPECT_NE(notice.said.find(c.step), std::string::npos) << notice.said;
    EXPECT_EQ(monitor_.ProxyCount(), 0);
  }
}

}  // namespace
}  // namespace tessaro
