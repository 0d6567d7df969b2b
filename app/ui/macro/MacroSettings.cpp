#include "app/ui/macro/MacroSettings.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/xml/NumberText.h"

namespace tessaro {
namespace {

constexpr int32_t kMinPlayCount = 1;
constexpr int32_t kMaxPlayCount = 99;

// The number the text starts with (after blanks and a sign), as the
// program's files read numbers; nullopt when no digit comes first.
std::optional<int32_t> LeadingNumber(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) {
    return std::nullopt;
  }
  return ParseLong(text);
}

}  // namespace

int32_t PlayCountFromText(std::string_view text) {
  return std::clamp(LeadingNumber(text).value_or(kDefaultPlayCount), kMinPlayCount, kMaxPlayCount);
}

int32_t FixedDelayFromText(std::string_view text) {
  const int32_t delay = LeadingNumber(text).value_or(kDefaultFixedDelay);
  return delay < 0 ? kDefaultFixedDelay : delay;
}

}  // namespace tessaro
