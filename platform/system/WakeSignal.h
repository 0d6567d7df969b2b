#pragma once
// A rest that another thread can end: a loop thread waits here for its
// period, or with nothing to do until it is given work, instead of waking
// now and then to look. A Notify that comes while the thread is busy ends
// its next rest at once, so no work is missed.
#include <condition_variable>
#include <mutex>
#include <optional>

#include "platform/system/Clock.h"

namespace platform {

class WakeSignal {
 public:
  // Any thread.
  void Notify();
  // Until Notify, or for at most the duration (through the clock) when one
  // is given. True when Notify ended it.
  bool Rest(Clock& clock, std::optional<Milliseconds> duration);

 private:
  std::mutex mutex_;
  std::condition_variable signal_;
  bool notified_ = false;
};

}  // namespace platform
