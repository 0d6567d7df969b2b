#include "app/macros/MacroPlayer.h"

#include <algorithm>
#include <optional>

#include "app/macros/HidUsages.h"

namespace tessaro {
namespace {

constexpr int32_t kPressStep = 2;

// Steps of the mouse buttons carry their virtual-key codes (left 1, right 2,
// middle 4): the mouse button code of each, as key assignments number them.
std::optional<int> MouseButtonOfStep(int32_t vk) {
  switch (vk) {
    case 1:
      return MouseButtonBit(1);
    case 2:
      return MouseButtonBit(3);
    case 4:
      return MouseButtonBit(2);
    default:
      return std::nullopt;
  }
}

}  // namespace

void MacroPlayer::PlayMacro(int macro_id) {
  if (!device_.ReopenDevice()) return;
  device_.ReleaseAll();
  MacroRecord macro;
  if (!store_.GetMacro(macro_id, macro)) return;
  for (int32_t pass = 0; pass < macro.play_times; ++pass) {
    std::vector<MacroStep> steps;
    store_.LoadMacroSteps(macro_id, steps);
    for (const MacroStep& step : steps) {
      const int usage = VirtualKeyToUsage(static_cast<uint32_t>(step.value));
      const bool press = step.type == kPressStep;
      if (const std::optional<int> button = MouseButtonOfStep(step.value)) {
        device_.MouseButton(*button, press);
      } else if (usage >= kFirstFunctionCode && usage <= kLastFunctionCode) {
        device_.ConsumerEvent(usage, press);
      } else {
        device_.KeyEvent(usage, press);
      }
      clock_.SleepFor(std::max(platform::Milliseconds(step.delay_time), kMinimumStepWait));
      // The macro was deleted while it played (its key's assignment went with
      // it): it ends here, and nothing stays pressed.
      if (!store_.GetMacro(macro_id, macro)) {
        device_.ReleaseAll();
        return;
      }
    }
    device_.ReleaseAll();
  }
}

}  // namespace tessaro
