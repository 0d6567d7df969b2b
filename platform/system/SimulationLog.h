#pragma once
// The simulation's log ($TESSARO_SIM_LOG): one line for everything the
// simulated devices receive or let through, "<seconds>.<milliseconds> <text>",
// the time counted from when the log was made. Every line is appended with a
// single write on a file opened for appending, so lines from several threads
// (and several objects) never mix, and a test may empty or remove the file
// between its steps. The file stays open between lines: the colour streams
// log hundreds of lines a second.
#include <mutex>
#include <string>
#include <string_view>

#include "platform/system/Clock.h"

namespace platform {

class SimulationLog {
 public:
  // An empty path logs nothing.
  SimulationLog(std::string path, const Clock& clock);
  ~SimulationLog();
  SimulationLog(const SimulationLog&) = delete;
  SimulationLog& operator=(const SimulationLog&) = delete;

  // The log of this process: $TESSARO_SIM_LOG on the steady clock, started at
  // the first call, so every simulated device stamps its lines alike.
  static SimulationLog& ForProcess();

  bool Enabled() const { return !path_.empty(); }
  // A line stamped with the clock's time now, or with `at` (a time of the
  // same clock).
  void Write(std::string_view text) const;
  void Write(Milliseconds at, std::string_view text) const;

  // The text " 0A FF ..." of the bytes: a space before each, upper-case hex.
  static std::string Hex(const uint8_t* bytes, size_t count);

 private:
  // The open file, opened again when the one open was removed.
  int OpenFile() const;

  std::string path_;
  const Clock& clock_;
  Milliseconds start_;
  mutable std::mutex file_mutex_;
  mutable int fd_ = -1;
};

}  // namespace platform
