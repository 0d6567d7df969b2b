#pragma once
// Which platform facilities run on fakes: TESSARO_SIMULATE is "1" or "all" for
// every one, or a comma-separated list of names ("keyboard", "input", "audio",
// "screen", "tray", "net"); unset or empty fakes none.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

bool SimulatesFacility(const std::optional<std::string>& setting, std::string_view facility);

// What the command line's --simulate fakes: the keyboard and everything else
// but sound and the screen, which stay real where the desktop has them (a
// sound server, an X display). `setting` is what TESSARO_SIMULATE said
// before; naming audio or screen there (or all) still fakes them.
std::string SimulatedForCommandLine(const std::optional<std::string>& setting, bool sound_server,
                                    bool display);

}  // namespace platform
