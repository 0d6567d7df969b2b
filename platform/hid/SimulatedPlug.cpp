#include "platform/hid/SimulatedPlug.h"

#include <charconv>

namespace platform {
namespace {

// A longer failure run is a typo, not a test.
constexpr int kMostFailures = 1000000;

}  // namespace

SimulatedPlug& SimulatedPlug::ForProcess() {
  static SimulatedPlug plug;
  return plug;
}

std::optional<SimulatedPlug::Command> SimulatedPlug::Parse(std::span<const std::string_view> words,
                                                           std::string& error) {
  error.clear();
  if (words.empty()) return std::nullopt;
  const std::string_view word = words[0];
  if (word != "unplug" && word != "plug" && word != "fail") return std::nullopt;
  if (word == "fail") {
    const std::string_view argument = words.size() > 1 ? words[1] : std::string_view();
    int count = -1;
    const auto [end, problem] =
        std::from_chars(argument.data(), argument.data() + argument.size(), count);
    if (words.size() != 2 || problem != std::errc() || end != argument.data() + argument.size() ||
        count < 0 || count > kMostFailures) {
      error = "expected \"fail N\" with N from 0 to " + std::to_string(kMostFailures);
      return std::nullopt;
    }
    return Command{Action::kFail, count};
  }
  if (words.size() > 1) {
    error = "\"" + std::string(word) + "\" takes nothing after it";
    return std::nullopt;
  }
  return Command{word == "unplug" ? Action::kUnplug : Action::kPlug, 0};
}

void SimulatedPlug::Apply(const Command& command) {
  switch (command.action) {
    case Action::kUnplug:
      Unplug();
      break;
    case Action::kPlug:
      Plug();
      break;
    case Action::kFail:
      FailNextSends(command.count);
      break;
  }
}

void SimulatedPlug::Unplug() {
  Set(false);
}

void SimulatedPlug::Plug() {
  Set(true);
}

// Only a change is heard: a second "unplug" pulls nothing, as with a real cable.
void SimulatedPlug::Set(bool plugged) {
  std::lock_guard lock(mutex_);
  if (plugged_ == plugged) return;
  plugged_ = plugged;
  if (listener_) listener_(plugged);
}

void SimulatedPlug::FailNextSends(int count) {
  std::lock_guard lock(mutex_);
  failures_ = count;
}

bool SimulatedPlug::Plugged() const {
  std::lock_guard lock(mutex_);
  return plugged_;
}

bool SimulatedPlug::SendFails() {
  std::lock_guard lock(mutex_);
  if (!plugged_) return true;
  if (failures_ == 0) return false;
  --failures_;
  return true;
}

void SimulatedPlug::Listen(Listener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

}  // namespace platform
