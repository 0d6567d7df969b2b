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
  auto notified = [this] { return notified_; };
  bool woken = true;
  if (duration) {
    woken = clock.WaitFor(signal_, lock, *duration, notified);
  } else {
    signal_.wait(lock, notified);
  }
  notified_ = false;
  return woken;
}

}  // namespace platform
