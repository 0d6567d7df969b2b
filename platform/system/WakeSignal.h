#pragma once
// A loop thread's rest: with nothing to do it waits here until it is given
// work, instead of waking now and then to look; with work it sleeps its
// period through the clock. A Notify that comes while the thread works or
// sleeps a period ends its next rest at once, so no work is missed.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/system/Clock.h"

namespace platform {

class WakeSignal {
 public:
  // Any thread.
  void Notify();
  // Until Notify when no duration is given; else the duration through the
  // clock, or nothing when a Notify is pending. True when a Notify ended it.
  bool Rest(Clock& clock, std::optional<Milliseconds> duration);

 private:
  std::mutex mutex_;
  std::condition_variable signal_;
  bool notified_ = false;
};

}  // namespace platform
