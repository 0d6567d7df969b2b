#pragma once
// Linux input key names as people type them: "A", "LEFTSHIFT", "KP1", "F5",
// the KEY_ names of linux/input-event-codes.h without their prefix.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The KEY_* code of a name (any case; "KEY_A" is taken too), or of a decimal
// code when no key has that name ("1" is the digit key, "30" is KEY_A).
// Nothing for an unknown name and for codes outside 1 to KEY_MAX.
std::optional<uint16_t> LinuxKeyCodeOfName(std::string_view name);

// The name of a KEY_* code without its prefix; the decimal code for a code
// without a name.
std::string LinuxKeyName(uint16_t code);

}  // namespace platform
