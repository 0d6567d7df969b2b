#pragma once
// The program's command line. Windows users never gave it one; on Linux the
// usual --help and --version are expected, --simulate runs the interface
// against the simulated keyboard, and scripts drive the running program with
// commands ("profile switch NAME") that go to it over its instance socket.
#include <string>
#include <vector>

namespace tessaro {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kError, kRequest };

  Action action = Action::kRun;
  bool simulate = false;
  // Starts without showing the window (the command line starts it so).
  bool hidden = false;
  // kRequest: the command's words, FILE arguments as given.
  std::vector<std::string> request;
  // Which words of `request` are files, to be made absolute by the client.
  std::vector<size_t> file_words;
  std::string error;  // the message for kError

  static CommandLine Parse(const std::vector<std::string>& arguments);
  static std::string HelpText();
  static std::string VersionText();
};

}  // namespace tessaro
