#pragma once
// The desktop's clipboard as a text key needs it, over the window system (UI
// thread only). The clipboard cannot tell when another program has read the
// text, so the wait keeps the window system's events flowing, which is what
// serves the paste, for the whole time-out.
#include "app/macros/TextClipboard.h"
#include "platform/window/WindowSystem.h"

namespace tessaro {

class WindowTextClipboard final : public TextClipboard {
 public:
  // How often the wait serves the window system's events.
  static constexpr platform::Milliseconds kPumpPeriod{10};

  explicit WindowTextClipboard(platform::WindowSystem& system) : system_(system) {}

  std::optional<std::string> Text() override;
  bool SetText(const std::string& text) override;
  void Clear() override;
  bool WaitUntilPasted(platform::Milliseconds timeout) override;

 private:
  platform::WindowSystem& system_;
};

}  // namespace tessaro
