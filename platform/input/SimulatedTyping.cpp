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
                                 const SimulationLog& log, const std::string& fifo_path,
                                 SimulatedPlug* plug, int model)
    : backend_(backend), model_(model), log_(log), plug_(plug) {
  nodes_[model] = std::move(node);
  if (!fifo_path.empty()) {
    feed_ = std::make_unique<KeyLineFeed>(
        fifo_path, [this](const KeyLineFeed::Event& event) { Key(event); },
        [this](std::span<const std::string_view> words, std::string& error) {
          return PlugLine(words, error);
        });
  }
}

void SimulatedTyping::AddKeyboard(int model, std::string node) {
  std::lock_guard lock(mutex_);
  nodes_[model] = std::move(node);
}

void SimulatedTyping::Key(const KeyLineFeed::Event& event) {
  std::lock_guard lock(mutex_);
  if (plug_ && !plug_->Plugged(model_)) return;
  KeyLocked(event.code, event.down);
}

bool SimulatedTyping::PlugLine(std::span<const std::string_view> words, std::string& error) {
  if (TypeOnLine(words, error)) return true;
  const std::optional<SimulatedPlug::Command> command = SimulatedPlug::Parse(words, error);
  if (!command) return !error.empty();
  if (!plug_) {
    error = "the keyboard is not simulated";
    return true;
  }
  std::lock_guard lock(mutex_);
  const bool pulls_typed = command->model == SimulatedPlug::kEveryModel || command->model == model_;
  if (command->action == SimulatedPlug::Action::kUnplug && pulls_typed && plug_->Plugged(model_)) {
    const std::set<uint16_t> held = down_;
    for (uint16_t code : held) KeyLocked(code, false);
  }
  plug_->Apply(*command);
  std::string line = "PLUG";
  for (std::string_view word : words) line += " " + std::string(word);
  log_.Write(line);
  return true;
}

bool SimulatedTyping::TypeOnLine(std::span<const std::string_view> words, std::string& error) {
  error.clear();
  if (words.empty() || words[0] != "on") return false;
  const std::optional<int> model =
      words.size() == 2 ? SimulatedPlug::ModelOf(words[1]) : std::nullopt;
  std::lock_guard lock(mutex_);
  if (!model || !nodes_.contains(*model)) {
    error = "expected \"on T\" with T the device type of a simulated keyboard";
    return true;
  }
  // Keys held stay on the keyboard they went down on.
  if (!down_.empty() && *model != model_) {
    error = "keys are still down on the keyboard typed on";
    return true;
  }
  model_ = *model;
  return true;
}

void SimulatedTyping::KeyLocked(uint16_t code, bool down) {
  if (down) {
    down_.insert(code);
  } else {
    down_.erase(code);
  }
  // The filter grabs the keyboard only while no key is down, as it must with
  // a real one.
  const std::string& node = nodes_.at(model_);
  backend_.SetKeysDown(node, !down_.empty());
  if (backend_.Grabbed(node)) {
    backend_.PushKey(node, code, down ? 1 : 0, NowUs());
  } else {
    // Nobody holds the keyboard: the system gets the key itself.
    LogPass(log_, code, down);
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
