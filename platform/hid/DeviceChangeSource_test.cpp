// Device-change sources: the fake's descriptor follows its queue, the udev
// monitor sets up (or reports that it can not) without blocking, and HID_ID
// texts parse.
#include <linux/netlink.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/hid/FakeDeviceChangeSource.h"
#include "platform/hid/HidIdentity.h"
#include "platform/hid/UdevDeviceChangeSource.h"

namespace platform {
namespace {

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
}

TEST(DeviceChangeSource, FakeIsReadableWhileChangesWait) {
  FakeDeviceChangeSource source;
  ASSERT_GE(source.Fd(), 0);
  EXPECT_FALSE(Readable(source.Fd()));
  const DeviceChange in{DeviceChange::Kind::kArrival, "HID#VID_1A2C&PID_0E24&MI_02"};
  const DeviceChange out{DeviceChange::Kind::kRemoval, "HID#VID_1A2C&PID_0E24&MI_02"};
  source.Push(in);
  source.Push(out);
  EXPECT_TRUE(Readable(source.Fd()));
  EXPECT_EQ(source.TakeChanges(), (std::vector<DeviceChange>{in, out}));
  EXPECT_FALSE(Readable(source.Fd()));
  EXPECT_TRUE(source.TakeChanges().empty());
}

// A datagram that is no device event of udev's (a hidraw "add" in the
// kernel's form, sent straight to the monitor's port by another process)
// waits on the monitor's socket: taking the changes consumes it without
// blocking and reports nothing, and the descriptor is quiet again.
TEST(DeviceChangeSource, UdevMonitorDropsWhatUdevDidNotSend) {
  UdevDeviceChangeSource source;
  if (source.Fd() < 0) {
    // Sandboxes may refuse the netlink socket; then no change is ever reported.
    EXPECT_TRUE(source.TakeChanges().empty());
    return;
  }
  EXPECT_TRUE(source.TakeChanges().empty());
  ASSERT_FALSE(Readable(source.Fd()));

  sockaddr_nl monitor{};
  socklen_t length = sizeof monitor;
  ASSERT_EQ(getsockname(source.Fd(), reinterpret_cast<sockaddr*>(&monitor), &length), 0);
  const int sender = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
  ASSERT_GE(sender, 0);
  using namespace std::string_literals;
  const std::string event =
      "add@/devices/virtual/misc/uhid/0003:1A2C:0E24.0001/hidraw/hidraw9\0ACTION=add\0"
      "DEVPATH=/devices/virtual/misc/uhid/0003:1A2C:0E24.0001/hidraw/hidraw9\0"
      "SUBSYSTEM=hidraw\0DEVNAME=hidraw9\0SEQNUM=1\0"s;
  sockaddr_nl to{};
  to.nl_family = AF_NETLINK;
  to.nl_pid = monitor.nl_pid;
  const ssize_t sent =
      sendto(sender, event.data(), event.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  const int send_error = errno;
  close(sender);
  if (sent < 0 && send_error == EPERM)
    GTEST_SKIP() << "sending to a netlink port needs CAP_NET_ADMIN";
  ASSERT_EQ(sent, static_cast<ssize_t>(event.size())) << std::strerror(send_error);

  ASSERT_TRUE(Readable(source.Fd()));
  EXPECT_TRUE(source.TakeChanges().empty());
  EXPECT_FALSE(Readable(source.Fd()));
}

TEST(HidIdentity, HidIdTexts) {
  struct Case {
    const char* text;
    bool valid;
    uint16_t bus, vid, pid;
  } cases[] = {
      {"0003:00001A2C:00000E24", true, 0x0003, 0x1A2C, 0x0E24},
      {"0005:0000046D:0000B023", true, 0x0005, 0x046D, 0xB023},
      {"0003:00001A2C", false, 0, 0, 0},
      {"0003:00001A2C:00000E24x", false, 0, 0, 0},
      {"0003:00011A2C:00000E24", false, 0, 0, 0},
      {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<HidId> id = ParseHidId(c.text);
    ASSERT_EQ(id.has_value(), c.valid) << c.text;
    if (!id) continue;
    EXPECT_EQ(id->bus, c.bus);
    EXPECT_EQ(id->vendor_id, c.vid);
    EXPECT_EQ(id->product_id, c.pid);
  }
  EXPECT_FALSE(ParseHidId(nullptr));
}

}  // namespace
}  // namespace platform
