#include "platform/hid/SimulatedPlug.h"

#include <charconv>

namespace platform {
namespace {

// A longer failure run is a typo, not a test.
constexpr int kMostFailures = 1000000;
// Device types have at most six digits (TESSARO_SIMULATE_MODELS).
constexpr int kLargestModel = 999999;

// The whole word as a number from `least` to `most`, or nothing.
std::optional<int> Number(std::string_view word, int least, int most) {
  int value = -1;
  const auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || problem != std::errc() || end != word.data() + word.size() || value < least ||
      value > most) {
    return std::nullopt;
  }
  return value;
}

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
    const std::optional<int> count =
        words.size() == 2 ? Number(words[1], 0, kMostFailures) : std::nullopt;
    if (!count) {
      error = "expected \"fail N\" with N from 0 to " + std::to_string(kMostFailures);
      return std::nullopt;
    }
    return Command{Action::kFail, *count, kEveryModel};
  }
  const Action action = word == "unplug" ? Action::kUnplug : Action::kPlug;
  if (words.size() == 1) return Command{action, 0, kEveryModel};
  const std::optional<int> model = words.size() == 2 ? ModelOf(words[1]) : std::nullopt;
  if (!model) {
    error = "expected \"" + std::string(word) + "\" alone or with a device type after it";
    return std::nullopt;
  }
  return Command{action, 0, *model};
}

std::optional<int> SimulatedPlug::ModelOf(std::string_view word) {
  return Number(word, 1, kLargestModel);
}

void SimulatedPlug::Apply(const Command& command) {
  switch (command.action) {
    case Action::kUnplug:
      Unplug(command.model);
      break;
    case Action::kPlug:
      Plug(command.model);
      break;
    case Action::kFail:
      FailNextSends(command.count);
      break;
  }
}

void SimulatedPlug::Unplug(int model) {
  Set(false, model);
}

void SimulatedPlug::Plug(int model) {
  Set(true, model);
}

// Only a change is heard: a second "unplug" pulls nothing, as with a real cable.
void SimulatedPlug::Set(bool plugged, int model) {
  std::lock_guard lock(mutex_);
  if (model == kEveryModel) {
    if (plugged_ == plugged && models_.empty()) return;
    plugged_ = plugged;
    models_.clear();
  } else {
    if (PluggedLocked(model) == plugged) return;
    if (plugged == plugged_) {
      models_.erase(model);
    } else {
      models_[model] = plugged;
    }
  }
  if (listener_) listener_(plugged, model);
}

void SimulatedPlug::FailNextSends(int count) {
  std::lock_guard lock(mutex_);
  failures_ = count;
}

bool SimulatedPlug::Plugged(int model) const {
  std::lock_guard lock(mutex_);
  return PluggedLocked(model);
}

bool SimulatedPlug::PluggedLocked(int model) const {
  const auto own = models_.find(model);
  return own == models_.end() ? plugged_ : own->second;
}

bool SimulatedPlug::SendFails(int model) {
  std::lock_guard lock(mutex_);
  if (!PluggedLocked(model)) return true;
  if (failures_ == 0) return false;
  --failures_;
  return true;
}

void SimulatedPlug::Listen(Listener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

}  // namespace platform
