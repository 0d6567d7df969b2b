#pragma once
// The cable of the simulated keyboard, pulled and pushed back by a script:
// the FIFO of TESSARO_SIM_KEYS takes the lines "unplug", "plug" and
// "fail N" (the next N reports sent to the keyboard fail, as a busy or
// flaky USB link's do). While unplugged the keyboard lists no interface and
// every report to an interface still open fails, as a removed hidraw node's
// do; the listener (the simulated device-change source) hears each change.
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class SimulatedPlug {
 public:
  // Called with the new state, under the plug's lock: it must not call back.
  using Listener = std::function<void(bool plugged)>;

  // The plug of this process's simulated keyboard.
  static SimulatedPlug& ForProcess();

  // What the words of a FIFO line ask for; nothing when the line is none of
  // the plug's, and nothing with the reason in `error` when it is one but
  // malformed.
  enum class Action { kUnplug, kPlug, kFail };
  struct Command {
    Action action = Action::kPlug;
    int count = 0;  // kFail only

    bool operator==(const Command&) const = default;
  };
  static std::optional<Command> Parse(std::span<const std::string_view> words, std::string& error);

  void Apply(const Command& command);
  void Unplug();
  void Plug();
  // The next `count` sends fail; 0 ends a failure run early.
  void FailNextSends(int count);

  bool Plugged() const;
  // True when this send must fail: unplugged, or one of the failures asked
  // for (which it uses up).
  bool SendFails();

  // One listener at a time; an empty one stops the calls.
  void Listen(Listener listener);

 private:
  void Set(bool plugged);

  mutable std::mutex mutex_;
  bool plugged_ = true;
  int failures_ = 0;
  Listener listener_;
};

}  // namespace platform
