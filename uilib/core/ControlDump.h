#pragma once
// Writes what every window of the library shows, control by control, as
// text: the window's title, then per control its identifier, class,
// rectangle, whether it is shown (its own flag and its parents'), enabled,
// its title and what it holds (MControl::DescribeState). Read from the
// controls themselves, so end-to-end tests check what the user sees rather
// than a record the program keeps of it. UI thread.
#include <cstdio>
#include <string>
#include <string_view>

namespace tumi {

class MControl;

// One line per window and per control, each starting with `prefix`.
void DumpWindows(std::FILE* out, std::string_view prefix);

// The text in double quotes, with quotes, backslashes and line breaks escaped.
std::string QuoteForDump(std::string_view text);

}  // namespace tumi
