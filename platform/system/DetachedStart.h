#pragma once
// Starts a program that lives on by itself: a session of its own, standard
// input and output on /dev/null (so a script reading our output is not held
// open by it), never through a shell. The command line uses it to start the
// program when none runs.
#include <string>
#include <vector>

namespace platform {

// argv[0] is the program's path. True when it was started.
bool StartDetached(const std::vector<std::string>& argv);

}  // namespace platform
