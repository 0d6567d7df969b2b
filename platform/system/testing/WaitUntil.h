#pragma once
// Waiting in tests for what another thread does. A wait always has a deadline:
// a fault that keeps the condition false fails the test where it waits, with
// the test's own message, instead of hanging until CTest kills the program.
#include <chrono>
#include <thread>

namespace platform::testing {

// Checks condition until it holds (true) or the time-out passes (false). It
// yields between checks, so a condition set by a thread on the same core is
// seen soon.
template <typename Condition>
bool WaitUntil(Condition&& condition,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return condition();
    std::this_thread::yield();
  }
  return true;
}

}  // namespace platform::testing
