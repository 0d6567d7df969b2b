#pragma once
// The instance channel for tests: whether another instance runs is set by the
// test, lines sent to "the running one" are recorded, and lines the test
// delivers make Fd() readable.
#include <deque>
#include <mutex>

#include "platform/system/InstanceChannel.h"

namespace platform {

class FakeInstanceChannel final : public InstanceChannel {
 public:
  FakeInstanceChannel();
  ~FakeInstanceChannel() override;
  FakeInstanceChannel(const FakeInstanceChannel&) = delete;
  FakeInstanceChannel& operator=(const FakeInstanceChannel&) = delete;

  Claim claim = Claim::kFirst;
  bool reachable = true;
  std::vector<std::string> sent;

  Claim ClaimInstance() override { return claim; }
  bool SendToRunning(const std::string& line) override;
  int Fd() const override { return fd_; }
  std::vector<Line> TakeLines() override;
  void Answer(uint64_t peer, const std::string& text) override;

  // A line from a later start; thread-safe. Its peer number is returned; the
  // answer to it lands in `answers`.
  uint64_t Deliver(const std::string& line);
  std::vector<Line> answers;

 private:
  int fd_ = -1;
  std::mutex mutex_;
  std::deque<Line> lines_;
  uint64_t next_peer_ = 1;
};

}  // namespace platform
