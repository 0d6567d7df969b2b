#pragma once
// The client side of the command line for scripts: sends the command to the
// running program over its instance socket, starting the program hidden when
// none runs, and prints the answer. The process's exit code: 0 done, 1 not.
#include "app/shell/CommandLine.h"

namespace tessaro {

int RunScriptCommand(const CommandLine& line);

}  // namespace tessaro
