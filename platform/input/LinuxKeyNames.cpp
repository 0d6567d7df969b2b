#include "platform/input/LinuxKeyNames.h"

#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {
namespace {

constexpr std::string_view kPrefix = "KEY_";

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

}  // namespace

std::optional<uint16_t> LinuxKeyCodeOfName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::string full = UpperCase(name);
  if (!full.starts_with(kPrefix)) full.insert(0, kPrefix);
  const int named = libevdev_event_code_from_name(EV_KEY, full.c_str());
  if (named > 0 && named <= KEY_MAX) return static_cast<uint16_t>(named);

  unsigned code = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  if (code == 0 || code > KEY_MAX) return std::nullopt;
  return static_cast<uint16_t>(code);
}

std::string LinuxKeyName(uint16_t code) {
  const char* name = libevdev_event_code_get_name(EV_KEY, code);
  if (!name) return std::to_string(code);
  std::string_view text(name);
  if (text.starts_with(kPrefix)) text.remove_prefix(kPrefix.size());
  return std::string(text);
}

}  // namespace platform
