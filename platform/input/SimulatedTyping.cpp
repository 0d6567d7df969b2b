#include "platform/input/SimulatedTyping.h"

#include <linux/input-event-codes.h>

#include <chrono>

#include "platform/input/LinuxKeyNames.h"

namespace platform {
namespace {

// Events carry the time they happened, as the kernel stamps them: recording
// measures the delays between keys from it.
int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void LogPass(const SimulationLog& log, uint16_t code, bool down) {
  log.Write(std::string(down ? "PASS down " : "PASS up ") + LinuxKeyName(code));
}

}  // namespace

SimulatedTyping::SimulatedTyping(FakeInputBackend& backend, std::string node,
                                 const SimulationLog& log, const std::string& fifo_path)
    : backend_(backend), node_(std::move(node)), log_(log) {
  if (!fifo_path.empty()) {
    feed_ = std::make_unique<KeyLineFeed>(fifo_path,
                                          [this](const KeyLineFeed::Event& event) { Key(event); });
  }
}

void SimulatedTyping::Key(const KeyLineFeed::Event& event) {
  std::lock_guard lock(mutex_);
  if (event.down) {
    down_.insert(event.code);
  } else {
    down_.erase(event.code);
  }
  // The filter grabs the keyboard only while no key is down, as it must with
  // a real one.
  backend_.SetKeysDown(node_, !down_.empty());
  if (backend_.Grabbed(node_)) {
    backend_.PushKey(node_, event.code, event.down ? 1 : 0, NowUs());
  } else {
    // Nobody holds the keyboard: the system gets the key itself.
    LogPass(log_, event.code, event.down);
  }
}

FakeInputBackend::PassObserver SimulatedTyping::PassLogger(const SimulationLog& log) {
  return [&log](const std::string&, std::span<const InputEvent> events) {
    for (const InputEvent& event : events) {
      // Auto-repeat is the system's business; the script types presses and
      // releases only.
      if (event.type == EV_KEY && event.value != 2) LogPass(log, event.code, event.value != 0);
    }
  };
}

}  // namespace platform
