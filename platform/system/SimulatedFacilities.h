#pragma once
// Which platform facilities run on fakes: TESSARO_SIMULATE is "1" or "all" for
// every one, or a comma-separated list of names ("keyboard", "input", "audio",
// "screen", "tray", "net"); unset or empty fakes none.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

bool SimulatesFacility(const std::optional<std::string>& setting, std::string_view facility);

// What the command line's --simulate fakes: the keyboard side (keyboard and
// input). The tray and the network stay real, and so do sound and the screen
// where the desktop has them (a sound server, an X display). `setting` is
// what TESSARO_SIMULATE said before; a facility it names (or all) is faked.
std::string SimulatedForCommandLine(const std::optional<std::string>& setting, bool sound_server,
                                    bool display);

}  // namespace platform
