#include "platform/system/SimulationLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/system/Environment.h"

namespace platform {

SimulationLog::SimulationLog(std::string path, const Clock& clock)
    : path_(std::move(path)), clock_(clock), start_(clock.Now()) {}

SimulationLog::~SimulationLog() {
  if (fd_ >= 0) close(fd_);
}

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
  std::lock_guard lock(file_mutex_);
  const int fd = OpenFile();
  if (fd < 0) return;
  // O_APPEND places the whole of one write at the end of the file, also
  // after another writer's lines or after the file was emptied.
  [[maybe_unused]] const ssize_t written = write(fd, line.data(), line.size());
}

int SimulationLog::OpenFile() const {
  struct stat status;
  if (fd_ >= 0 && fstat(fd_, &status) == 0 && status.st_nlink > 0) return fd_;
  if (fd_ >= 0) close(fd_);
  fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  return fd_;
}

std::string SimulationLog::Hex(const uint8_t* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(count * 3, ' ');
  for (size_t i = 0; i < count; ++i) {
    text[i * 3 + 1] = kDigits[bytes[i] >> 4];
    text[i * 3 + 2] = kDigits[bytes[i] & 0x0F];
  }
  return text;
}

}  // namespace platform
