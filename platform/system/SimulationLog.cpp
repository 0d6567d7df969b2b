#include "platform/system/SimulationLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/system/Environment.h"

namespace platform {

SimulationLog::SimulationLog(std::string path, const Clock& clock)
    : path_(std::move(path)), clock_(clock), start_(clock.Now()) {}

SimulationLog& SimulationLog::ForProcess() {
  static SteadyClock clock;
  static SimulationLog log(ProcessEnvironment().Get("TESSARO_SIM_LOG").value_or(""), clock);
  return log;
}

void SimulationLog::Write(std::string_view text) const {
  if (Enabled()) Write(clock_.Now(), text);
}

void SimulationLog::Write(Milliseconds at, std::string_view text) const {
  if (path_.empty()) return;
  const long long ms = std::max<long long>(0, (at - start_).count());
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%lld.%03lld ", ms / 1000, ms % 1000);
  std::string line = stamp;
  line.append(text);
  line.push_back('\n');
  const int fd = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  // O_APPEND places the whole of one write at the end of the file.
  [[maybe_unused]] const ssize_t written = write(fd, line.data(), line.size());
  close(fd);
}

std::string SimulationLog::Hex(const uint8_t* bytes, size_t count) {
  std::string text;
  text.reserve(count * 3);
  for (size_t i = 0; i < count; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", bytes[i]);
    text += hex;
  }
  return text;
}

}  // namespace platform
