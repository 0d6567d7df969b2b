#include "app/shell/CommandLine.h"

#include <algorithm>
#include <array>

#include "uilib/core/UiLibrary.h"

namespace tessaro {
namespace {

// A command's fixed words, then how many arguments follow; which of them
// (by position in the whole command) name files.
struct CommandShape {
  std::vector<std::string> words;
  size_t arguments;
  std::vector<size_t> files;
  const char* usage;
};

const std::array<CommandShape, 7>& Commands() {
  static const std::array<CommandShape, 7> commands{{
      {{"profile", "list"}, 0, {}, "profile list"},
      {{"profile", "switch"}, 1, {}, "profile switch NAME"},
      {{"light", "mode"}, 1, {}, "light mode NAME"},
      {{"export", "profile"}, 2, {3}, "export profile NAME FILE"},
      {{"import", "profile"}, 1, {2}, "import profile FILE"},
      {{"status"}, 0, {}, "status"},
      {{"language"}, 1, {}, "language LANGUAGE"},
  }};
  return commands;
}

// The command the words start with; kError with its usage when the count of
// arguments is wrong, or when no command starts so.
void ParseCommand(const std::vector<std::string>& words, CommandLine& line) {
  for (const CommandShape& shape : Commands()) {
    if (words.size() < shape.words.size()) continue;
    if (!std::equal(shape.words.begin(), shape.words.end(), words.begin())) continue;
    if (words.size() != shape.words.size() + shape.arguments) {
      line.action = CommandLine::Action::kError;
      line.error = std::string("usage: tessaro ") + shape.usage;
      return;
    }
    line.action = CommandLine::Action::kRequest;
    line.request = words;
    line.file_words = shape.files;
    return;
  }
  line.action = CommandLine::Action::kError;
  line.error = "unknown command '" + words.front() + "'";
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      line.action = Action::kHelp;
      return line;
    }
    if (argument == "--version" || argument == "-V") {
      line.action = Action::kVersion;
      return line;
    }
    if (argument == "--simulate") {
      line.simulate = true;
      continue;
    }
    if (argument == "--hidden") {
      line.hidden = true;
      continue;
    }
    if (argument == "--") {
      ++i;
    } else if (!argument.empty() && argument[0] == '-') {
      line.action = Action::kError;
      line.error = "unrecognised option '" + argument + "'";
      return line;
    }
    // The rest is a command; names may start with a dash.
    if (i < arguments.size()) {
      ParseCommand({arguments.begin() + static_cast<long>(i), arguments.end()}, line);
    }
    return line;
  }
  return line;
}

std::string CommandLine::HelpText() {
  return "Usage: tessaro [OPTION]...\n"
         "       tessaro [OPTION]... COMMAND\n"
         "Configure an RGB gaming keyboard: key assignments, macros, light effects and profiles.\n"
         "\n"
         "Options:\n"
         "  --simulate       run against a simulated keyboard instead of real hardware\n"
         "  --hidden         start without showing the window (it stays in the tray)\n"
         "  -h, --help       show this help and exit\n"
         "  -V, --version    show the version and exit\n"
         "\n"
         "Commands (for scripts and shortcuts; they go to the running program, which is\n"
         "started hidden when none runs):\n"
         "  profile list                    list the profiles; '*' marks the active one\n"
         "  profile switch NAME             make the profile NAME the active one\n"
         "  light mode NAME                 set the active profile's light mode\n"
         "  export profile NAME FILE        write the profile NAME to a profile file\n"
         "  import profile FILE             add the profile of FILE and make it active\n"
         "  status                          the keyboard found, its model and connection,\n"
         "                                  the active profile and light mode\n"
         "  language LANGUAGE               show every window in LANGUAGE: 2052 or zh,\n"
         "                                  1033 or en, 1046 or pt (kept for the next start)\n"
         "Names are matched as the program shows them in its language, or exactly as\n"
         "stored. A command exits with 0 when done and 1 with a message when not.\n"
         "\n"
         "Environment:\n"
         "  TESSARO_SIMULATE        1 or all to simulate every device facility, or a\n"
         "                          comma-separated list of keyboard, input, audio,\n"
         "                          screen, tray, net\n"
         "  TESSARO_SIM_LOG         file that receives every report the simulated keyboard\n"
         "                          gets, every report of the virtual keyboard and every\n"
         "                          key passed on\n"
         "  TESSARO_SIM_KEYS        FIFO whose lines \"down NAME\" and \"up NAME\" type on\n"
         "                          the simulated keyboard (NAME as in KEY_NAME, or a\n"
         "                          decimal code); \"unplug\", \"plug\" and \"fail N\" pull\n"
         "                          its cable, put it back and fail the next N reports\n"
         "  TESSARO_DATA_DIR        program folder with config.xml, layouts, language files\n"
         "                          and skins (default: beside the program, else\n"
         "                          <prefix>/share/tessaro)\n"
         "  TESSARO_TRACE           when set, what the window shows is written to stderr\n"
         "  TESSARO_WINDOW_BACKEND  the window system: sdl (default) or headless\n"
         "\n"
         "A second start shows the running window.\n";
}

std::string CommandLine::VersionText() {
  return std::string("tessaro ") + TESSARO_VERSION + "\nlibtumiui " + tumi::LibraryVersion() + "\n";
}

}  // namespace tessaro
