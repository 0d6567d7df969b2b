#include "platform/system/WakeSignal.h"

namespace platform {

void WakeSignal::Notify() {
  {
    std::lock_guard lock(mutex_);
    notified_ = true;
  }
  signal_.notify_all();
}

bool WakeSignal::Rest(Clock& clock, std::optional<Milliseconds> duration) {
  std::unique_lock lock(mutex_);
  if (!duration) {
    signal_.wait(lock, [this] { return notified_; });
    notified_ = false;
    return true;
  }
  if (std::exchange(notified_, false)) return true;
  lock.unlock();
  clock.SleepFor(*duration);
  return false;
}

}  // namespace platform
