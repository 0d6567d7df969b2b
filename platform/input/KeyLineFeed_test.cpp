#include "platform/input/KeyLineFeed.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/input/LinuxKeyNames.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Event = KeyLineFeed::Event;

TEST(KeyLineFeed, ParsesLinesAndRefusesBadOnes) {
  struct Case {
    const char* line;
    std::optional<Event> event;
    bool error;
  };
  const Case cases[] = {
      {"down A", Event{KEY_A, true}, false},
      {"up LEFTSHIFT", Event{KEY_LEFTSHIFT, false}, false},
      {"  down   KP1 \r", Event{KEY_KP1, true}, false},
      {"down f5", Event{KEY_F5, true}, false},
      {"down KEY_C", Event{KEY_C, true}, false},
      // A digit is its key; a number that names no key is a code.
      {"down 1", Event{KEY_1, true}, false},
      {"up 46", Event{KEY_C, false}, false},
      {"", std::nullopt, false},
      {" \t ", std::nullopt, false},
      {"press A", std::nullopt, true},
      {"DOWN A", std::nullopt, true},
      {"down", std::nullopt, true},
      {"down A B", std::nullopt, true},
      {"down NOSUCHKEY", std::nullopt, true},
      {"down 0", Event{KEY_0, true}, false},
      {"down 768", std::nullopt, true},  // past KEY_MAX
      {"down 99999999999999999999", std::nullopt, true},
      {"down -3", std::nullopt, true},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(KeyLineFeed::Parse(c.line, error), c.event) << c.line;
    EXPECT_EQ(!error.empty(), c.error) << c.line << ": " << error;
  }
}

TEST(KeyLineFeed, KeyNamesRoundTrip) {
  for (uint16_t code : {KEY_A, KEY_LEFTSHIFT, KEY_KP1, KEY_F5, KEY_KPENTER, KEY_102ND}) {
    EXPECT_EQ(LinuxKeyCodeOfName(LinuxKeyName(code)), code) << LinuxKeyName(code);
  }
  EXPECT_EQ(LinuxKeyName(KEY_C), "C");
  EXPECT_EQ(LinuxKeyName(0x2F0), "752");  // no name
}

class KeyLineFeedFifo : public ::testing::Test {
 protected:
  KeyLineFeedFifo() {
    char folder[] = "/tmp/tessaro-feed-XXXXXX";
    folder_ = mkdtemp(folder);
    fifo_ = folder_ + "/keys";
  }
  ~KeyLineFeedFifo() override { std::filesystem::remove_all(folder_); }

  KeyLineFeed::Sink Sink() {
    return [this](const Event& event) {
      std::lock_guard lock(mutex_);
      events_.push_back(event);
      cv_.notify_all();
    };
  }
  // One writer: opens, writes, closes, as `echo ... > fifo` does.
  void WriteOnce(const std::string& text) {
    const int fd = open(fifo_.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
  }
  std::vector<Event> WaitEvents(size_t count) {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, 5s, [&] { return events_.size() >= count; });
    return events_;
  }

  std::string folder_;
  std::string fifo_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<Event> events_;
};

TEST_F(KeyLineFeedFifo, ReadsEveryWriterInTurnAndSkipsBadLines) {
  ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
  KeyLineFeed feed(fifo_, Sink());
  WriteOnce("down A\n");
  WriteOnce("up A\nwhat is this\n");
  // A last line without its newline still counts when the writer closes.
  WriteOnce("down 46\nup C");
  const std::vector<Event> expected = {
      {KEY_A, true}, {KEY_A, false}, {KEY_C, true}, {KEY_C, false}};
  EXPECT_EQ(WaitEvents(expected.size()), expected);
}

TEST_F(KeyLineFeedFifo, WaitsForAFifoMadeLaterAndStopsWithoutAWriter) {
  KeyLineFeed feed(fifo_, Sink());
  std::this_thread::sleep_for(50ms);
  ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
  WriteOnce("down F5\n");
  EXPECT_EQ(WaitEvents(1), (std::vector<Event>{{KEY_F5, true}}));
  // Destroying the feed now (no writer open) must not hang.
}

// A plain file would read end-of-file again and again: its lines would be
// typed over and over.
TEST_F(KeyLineFeedFifo, APlainFileIsNotRead) {
  {
    std::FILE* file = std::fopen(fifo_.c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs("down A\n", file);
    std::fclose(file);
  }
  KeyLineFeed feed(fifo_, Sink());
  std::this_thread::sleep_for(300ms);
  std::lock_guard lock(mutex_);
  EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace platform
