#pragma once
// What the macro page's number fields mean: the play count (1 to 99) and the
// fixed delay of a recording. A field holding no number counts as the
// default, never as 0: a macro that plays no times, or steps that follow each
// other with no pause, are never what the user typed.
#include <cstdint>
#include <string_view>

namespace tessaro {

inline constexpr int32_t kDefaultPlayCount = 1;
inline constexpr int32_t kDefaultFixedDelay = 10;

// The play count of the field's text, limited to 1 to 99.
int32_t PlayCountFromText(std::string_view text);
// The fixed delay in milliseconds of the field's text; the default when it
// holds no number.
int32_t FixedDelayFromText(std::string_view text);

}  // namespace tessaro
