#include "platform/system/SimulationLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// One file per test: CTest runs the tests side by side.
std::string LogPath() {
  return (std::filesystem::temp_directory_path() /
          (std::string("tessaro-simlog-") +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log"))
      .string();
}

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SimulationLog, StampsLinesFromItsStart) {
  const std::string path = LogPath();
  std::filesystem::remove(path);
  FakeClock clock;
  clock.Advance(Milliseconds(5000));  // the clock's zero is not the log's
  const SimulationLog log(path, clock);
  clock.Advance(Milliseconds(1250));
  const uint8_t bytes[] = {0x01, 0x0A, 0xFF};
  log.Write("VHID" + SimulationLog::Hex(bytes, 3));
  clock.Advance(Milliseconds(62007));
  log.Write("PASS down C");
  // Emptied by a test between two steps: later lines still arrive.
  std::filesystem::resize_file(path, 0);
  log.Write(clock.Now() - Milliseconds(7), "PASS up C");
  EXPECT_EQ(Lines(path), std::vector<std::string>{"63.250 PASS up C"});
  std::filesystem::remove(path);
  log.Write("x");
  EXPECT_EQ(Lines(path), std::vector<std::string>{"63.257 x"});
  std::filesystem::remove(path);

  const SimulationLog off("", clock);
  EXPECT_FALSE(off.Enabled());
  off.Write("nothing");
}

TEST(SimulationLog, LinesFromManyThreadsStayWhole) {
  const std::string path = LogPath();
  std::filesystem::remove(path);
  SteadyClock clock;
  const SimulationLog first(path, clock);
  const SimulationLog second(path, clock);  // two writers of one file, as in the program
  const std::string text = "VHID" + std::string(300, 'x');
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) (t % 2 ? first : second).Write(text);
    });
  }
  for (std::thread& thread : threads) thread.join();
  const std::vector<std::string> lines = Lines(path);
  EXPECT_EQ(lines.size(), 1600u);
  for (const std::string& line : lines) {
    ASSERT_EQ(line.substr(line.find(' ') + 1), text);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform
