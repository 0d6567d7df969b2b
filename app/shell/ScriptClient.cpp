#include "app/shell/ScriptClient.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/shell/ScriptRequest.h"
#include "app/shell/SoftwareName.h"
#include "platform/system/Clock.h"
#include "platform/system/DetachedStart.h"
#include "platform/system/Environment.h"
#include "platform/system/Folders.h"
#include "platform/system/SocketInstanceChannel.h"

namespace tessaro {
namespace {

// A program started for a command may take a while (the store opens, the
// keyboard is looked for) before it listens.
constexpr platform::Milliseconds kStartPatience{30000};
// Imports and exports touch files; the answer comes within this.
constexpr platform::Milliseconds kAnswerWait{30000};

// FILE arguments are the caller's, relative to its working folder; the
// program runs elsewhere.
bool MakeFilesAbsolute(CommandLine& line) {
  for (size_t index : line.file_words) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(line.request[index], error);
    if (error) return false;
    line.request[index] = absolute.lexically_normal().string();
  }
  return true;
}

int PrintAnswer(const std::string& answer) {
  const size_t end = answer.find('\n');
  const std::string status = answer.substr(0, end);
  const std::string text = end == std::string::npos ? std::string() : answer.substr(end + 1);
  if (status == "ok") {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  std::fprintf(stderr, "tessaro: %s", text.empty() ? "the request failed\n" : text.c_str());
  return 1;
}

}  // namespace

int RunScriptCommand(const CommandLine& command) {
  CommandLine line = command;
  if (!MakeFilesAbsolute(line)) {
    std::fprintf(stderr, "tessaro: cannot resolve the file name\n");
    return 1;
  }
  const std::string request = ScriptRequest{line.request}.Encode();
  if (request.size() >= platform::SocketInstanceChannel::kMaxLine) {
    std::fprintf(stderr, "tessaro: the command is too long\n");
    return 1;
  }

  platform::ProcessEnvironment environment(
      line.simulate ? std::map<std::string, std::string>{{"TESSARO_SIMULATE", "all"}}
                    : std::map<std::string, std::string>{});
  platform::SteadyClock clock;
  platform::Folders folders(environment);
  const std::string software_name = ReadSoftwareName(folders.ProgramFolder());
  platform::SocketInstanceChannel channel(folders.RuntimeFolder(), software_name, clock);

  using Asked = platform::SocketInstanceChannel::Asked;
  std::string answer;
  Asked asked = channel.AskRunning(request, platform::Milliseconds(0), kAnswerWait, answer);
  if (asked == Asked::kNotRunning) {
    std::vector<std::string> argv{environment.ExecutablePath(), "--hidden"};
    if (line.simulate) argv.emplace_back("--simulate");
    if (!platform::StartDetached(argv)) {
      std::fprintf(stderr, "tessaro: cannot start %s\n", software_name.c_str());
      return 1;
    }
    asked = channel.AskRunning(request, kStartPatience, kAnswerWait, answer);
  }
  switch (asked) {
    case Asked::kAnswered:
      return PrintAnswer(answer);
    case Asked::kNotRunning:
      std::fprintf(stderr, "tessaro: %s did not start\n", software_name.c_str());
      return 1;
    case Asked::kNoAnswer:
      break;
  }
  std::fprintf(stderr, "tessaro: %s did not answer\n", software_name.c_str());
  return 1;
}

}  // namespace tessaro
