#pragma once
// A worker thread that runs its body once, or in a loop with a rest after
// each run for as long as it is running. The rest is one period unless the
// subclass says otherwise (NextRest), and Wake or Stop ends it early, so a
// loop with nothing to do can sleep until it is given work. Stop clears the
// running flag and waits for the thread's stop signal. The rest goes through
// the clock; the stop signal is also raised when the body ends on its own.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/system/Clock.h"
#include "platform/system/WakeSignal.h"

namespace tessaro {

class CThreadBasic {
 public:
  explicit CThreadBasic(platform::Clock& clock) : clock_(clock) {}
  virtual ~CThreadBasic();
  CThreadBasic(const CThreadBasic&) = delete;
  CThreadBasic& operator=(const CThreadBasic&) = delete;

  // False, doing nothing, when the thread already runs.
  bool Start(bool loop, platform::Milliseconds period);
  // Clears the running flag and waits up to the timeout for the thread to
  // finish its current run; true when it has ended.
  bool Stop(platform::Milliseconds timeout = platform::Milliseconds(1000));
  bool IsRunning() const;
  // The clock's time at the last start.
  platform::Milliseconds StartedAt() const;
  // Ends the loop's current rest, or the next one when none is under way.
  // Any thread.
  void Wake();

 protected:
  // One run of the thread. Subclasses must call Stop (or let the destructor
  // of this class run after their own Stop) before their members go away.
  virtual void ThreadBody() = 0;
  // The rest after a run of the loop: the period unless overridden; none
  // rests until Wake or Stop. On the thread, after each run.
  virtual std::optional<platform::Milliseconds> NextRest() { return period_; }

 private:
  void Run();
  void Join();

  platform::Clock& clock_;
  mutable std::mutex mutex_;
  std::condition_variable stopped_signal_;
  platform::WakeSignal wake_;
  bool running_ = false;
  bool stopped_ = true;
  bool loop_ = false;
  platform::Milliseconds period_{0};
  platform::Milliseconds started_at_{0};
  std::mutex join_mutex_;  // held by whoever starts or joins the thread
  std::thread thread_;
};

}  // namespace tessaro
