#include "platform/audio/SimulatedLoopbackCapture.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/audio/LoopbackCaptureFactory.h"
#include "platform/audio/PulseLoopbackCapture.h"
#include "platform/system/Environment.h"

namespace platform {
namespace {

TEST(SimulatedLoopbackCaptureTest, HandsOverTenMillisecondsAsTheyPass) {
  FakeClock clock;
  SimulatedLoopbackCapture capture(SampleForm::kInt16, clock);
  AudioPacket packet;
  EXPECT_EQ(capture.Read(packet), CaptureRead::kNoPacket);  // closed
  ASSERT_TRUE(capture.Open());
  EXPECT_EQ(capture.Read(packet), CaptureRead::kNoPacket);
  clock.Advance(Milliseconds(25));
  ASSERT_EQ(capture.Read(packet), CaptureRead::kPacket);
  EXPECT_EQ(packet.frames, 480);
  EXPECT_EQ(packet.int16.size(), 960u);
  ASSERT_EQ(capture.Read(packet), CaptureRead::kPacket);
  EXPECT_EQ(capture.Read(packet), CaptureRead::kNoPacket);
  int loudest = 0;
  for (int16_t s : packet.int16) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  EXPECT_GT(loudest, 1000);
}

TEST(SimulatedLoopbackCaptureTest, FactoryFollowsTheSimulateSetting) {
  FakeClock clock;
  FakeEnvironment environment;
  environment.variables["TESSARO_SIMULATE"] = "keyboard,audio";
  auto simulated = MakeLoopbackCapture(SampleForm::kFloat32, environment, clock);
  EXPECT_NE(dynamic_cast<SimulatedLoopbackCapture*>(simulated.get()), nullptr);
  EXPECT_EQ(simulated->Form(), SampleForm::kFloat32);
  environment.variables["TESSARO_SIMULATE"] = "screen";
  auto real = MakeLoopbackCapture(SampleForm::kInt16, environment, clock);
  EXPECT_NE(dynamic_cast<PulseLoopbackCapture*>(real.get()), nullptr);
}

// A server is where its socket is; nothing is asked of it.
TEST(SimulatedLoopbackCaptureTest, SoundServerIsFoundByItsSocket) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tessaro-pulse-look-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "pulse");
  const std::string socket_path = (folder / "pulse" / "native").string();
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::ofstream(folder / "plain");

  const struct {
    std::map<std::string, std::string> variables;
    bool present;
  } cases[] = {
      {{}, false},
      {{{"XDG_RUNTIME_DIR", folder.string()}}, true},
      {{{"PULSE_SERVER", "unix:" + socket_path}}, true},
      {{{"PULSE_SERVER", "unix:" + (folder / "plain").string()}}, false},
      {{{"PULSE_SERVER", "unix:" + (folder / "gone").string()}}, false},
      // Another address wins over the runtime folder and is taken as given.
      {{{"PULSE_SERVER", "tcp:127.0.0.1"}, {"XDG_RUNTIME_DIR", "/nonexistent"}}, true},
      {{{"PULSE_RUNTIME_PATH", (folder / "pulse").string()}}, true},
      {{{"PULSE_RUNTIME_PATH", folder.string()}, {"XDG_RUNTIME_DIR", folder.string()}}, false},
  };
  for (const auto& c : cases) {
    FakeEnvironment environment;
    environment.variables = c.variables;
    EXPECT_EQ(SoundServerPresent(environment), c.present)
        << (c.variables.empty() ? "" : c.variables.begin()->second);
  }
  ::close(fd);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform
