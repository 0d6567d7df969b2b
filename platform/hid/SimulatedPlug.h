#pragma once
// The cables of the simulated keyboards, pulled and pushed back by a script:
// the FIFO of TESSARO_SIM_KEYS takes the lines "unplug", "plug" (every
// keyboard's cable), "unplug T" and "plug T" (the cable of the keyboard of
// device type T only) and "fail N" (the next N reports sent to a keyboard
// fail, as a busy or flaky USB link's do). While unplugged a keyboard lists
// no interface and every report to an interface still open fails, as a
// removed hidraw node's do; the listener (the simulated device-change
// source) hears each change.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class SimulatedPlug {
 public:
  // Model 0 stands for every keyboard: a keyboard made without a device type
  // follows only the bare "unplug" and "plug".
  static constexpr int kEveryModel = 0;

  // Called with the new state and the model it is for (kEveryModel: all of
  // them), under the plug's lock: it must not call back.
  using Listener = std::function<void(bool plugged, int model)>;

  // The plug of this process's simulated keyboard.
  static SimulatedPlug& ForProcess();

  // What the words of a FIFO line ask for; nothing when the line is none of
  // the plug's, and nothing with the reason in `error` when it is one but
  // malformed.
  enum class Action { kUnplug, kPlug, kFail };
  struct Command {
    Action action = Action::kPlug;
    int count = 0;            // kFail only
    int model = kEveryModel;  // kUnplug and kPlug only

    bool operator==(const Command&) const = default;
  };
  static std::optional<Command> Parse(std::span<const std::string_view> words, std::string& error);
  // The whole word as a device type (a positive number of up to six digits).
  static std::optional<int> ModelOf(std::string_view word);

  void Apply(const Command& command);
  void Unplug(int model = kEveryModel);
  void Plug(int model = kEveryModel);
  // The next `count` sends fail; 0 ends a failure run early.
  void FailNextSends(int count);

  // Whether the keyboard of this device type is plugged in; kEveryModel asks
  // for the cable all keyboards share.
  bool Plugged(int model = kEveryModel) const;
  // True when this send to the keyboard of `model` must fail: unplugged, or
  // one of the failures asked for (which it uses up).
  bool SendFails(int model = kEveryModel);

  // One listener at a time; an empty one stops the calls.
  void Listen(Listener listener);

 private:
  void Set(bool plugged, int model);
  bool PluggedLocked(int model) const;

  mutable std::mutex mutex_;
  bool plugged_ = true;
  // Models whose own cable differs from the shared one.
  std::map<int, bool> models_;
  int failures_ = 0;
  Listener listener_;
};

}  // namespace platform
