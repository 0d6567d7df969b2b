#pragma once
// Key events typed by a script: lines "down NAME" and "up NAME" (NAME as
// LinuxKeyNames takes it) read from a FIFO on a thread of the feed's own;
// other lines may go to a second sink (the simulated keyboard's plug). A
// writer closing the FIFO ends nothing: the feed opens it again for the next
// writer, so a script may write one line at a time. Bad lines are reported
// on stderr and skipped; blank lines are skipped quietly.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/input/CancelEvent.h"

namespace platform {

class KeyLineFeed {
 public:
  struct Event {
    uint16_t code = 0;  // KEY_*
    bool down = false;

    bool operator==(const Event&) const = default;
  };
  // Called on the feed's thread, in the order of the lines.
  using Sink = std::function<void(const Event&)>;
  // A line that is no key event, as its words: true when the sink took it,
  // with the reason in `error` when it is malformed. Same thread.
  using OtherSink =
      std::function<bool(std::span<const std::string_view> words, std::string& error)>;

  // The event of one line (surrounding white space allowed); nothing for a
  // blank line, and nothing with the reason in `error` for a bad one.
  static std::optional<Event> Parse(std::string_view line, std::string& error);
  // The white-space separated words of a line.
  static std::vector<std::string_view> Words(std::string_view line);

  KeyLineFeed(std::string fifo_path, Sink sink, OtherSink other = {});
  ~KeyLineFeed();
  KeyLineFeed(const KeyLineFeed&) = delete;
  KeyLineFeed& operator=(const KeyLineFeed&) = delete;

 private:
  void Run();
  // The FIFO opened for reading without waiting for a writer; -1 when it
  // cannot be (reported once until it can).
  int Open(bool& reported);
  // Reads until the last writer closes; false when the feed is stopping.
  bool ReadUntilClosed(int& fd, bool& reported);
  void Consume(std::string_view bytes);
  void Line(std::string_view line);

  const std::string path_;
  const Sink sink_;
  const OtherSink other_;
  std::string pending_;  // an unfinished line
  bool overlong_ = false;
  CancelEvent stop_;
  std::thread thread_;
};

}  // namespace platform
