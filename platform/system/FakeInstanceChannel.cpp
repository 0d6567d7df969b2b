#include "platform/system/FakeInstanceChannel.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

FakeInstanceChannel::FakeInstanceChannel() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

FakeInstanceChannel::~FakeInstanceChannel() {
  if (fd_ >= 0) close(fd_);
}

bool FakeInstanceChannel::SendToRunning(const std::string& line) {
  sent.push_back(line);
  return reachable;
}

uint64_t FakeInstanceChannel::Deliver(const std::string& line) {
  std::lock_guard lock(mutex_);
  const uint64_t peer = next_peer_++;
  lines_.push_back(Line{line, peer});
  const uint64_t one = 1;
  // A full counter still leaves the descriptor readable.
  if (fd_ >= 0 && write(fd_, &one, sizeof one) < 0) return peer;
  return peer;
}

void FakeInstanceChannel::Answer(uint64_t peer, const std::string& text) {
  std::lock_guard lock(mutex_);
  answers.push_back(Line{text, peer});
}

std::vector<InstanceChannel::Line> FakeInstanceChannel::TakeLines() {
  std::lock_guard lock(mutex_);
  uint64_t count = 0;
  if (fd_ >= 0 && read(fd_, &count, sizeof count) < 0) count = 0;
  std::vector<Line> taken(lines_.begin(), lines_.end());
  lines_.clear();
  return taken;
}

}  // namespace platform
