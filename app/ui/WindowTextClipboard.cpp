#include "app/ui/WindowTextClipboard.h"

namespace tessaro {

std::optional<std::string> WindowTextClipboard::Text() {
  std::string text = system_.ClipboardText();
  if (text.empty()) return std::nullopt;
  return text;
}

bool WindowTextClipboard::SetText(const std::string& text) {
  return system_.SetClipboardText(text);
}

void WindowTextClipboard::Clear() {
  system_.SetClipboardText("");
}

bool WindowTextClipboard::WaitUntilPasted(platform::Milliseconds timeout) {
  platform::Clock& clock = system_.GetClock();
  const platform::Milliseconds end = clock.Now() + timeout;
  while (clock.Now() < end) {
    system_.Pump();
    clock.SleepFor(kPumpPeriod);
  }
  // Served or not, nobody can say.
  return false;
}

}  // namespace tessaro
