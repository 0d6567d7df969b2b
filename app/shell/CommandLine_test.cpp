#include "app/shell/CommandLine.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

using Action = CommandLine::Action;

TEST(CommandLineTest, CommandsOptionsAndTheirMistakes) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::vector<std::string> request;
    std::string error;
  } cases[] = {
      {{}, Action::kRun, {}, ""},
      {{"--simulate", "--hidden"}, Action::kRun, {}, ""},
      {{"profile", "list"}, Action::kRequest, {"profile", "list"}, ""},
      {{"--simulate", "profile", "switch", "Profile 2"},
       Action::kRequest,
       {"profile", "switch", "Profile 2"},
       ""},
      // After the command, a dash starts a name, not an option.
      {{"profile", "switch", "--help"}, Action::kRequest, {"profile", "switch", "--help"}, ""},
      {{"--", "status"}, Action::kRequest, {"status"}, ""},
      {{"profile", "switch"}, Action::kError, {}, "usage: tessaro profile switch NAME"},
      {{"export", "profile", "P"}, Action::kError, {}, "usage: tessaro export profile NAME FILE"},
      {{"status", "now"}, Action::kError, {}, "usage: tessaro status"},
      {{"reboot"}, Action::kError, {}, "unknown command 'reboot'"},
      {{"--frobnicate"}, Action::kError, {}, "unrecognised option '--frobnicate'"},
  };
  for (const Case& c : cases) {
    const CommandLine line = CommandLine::Parse(c.arguments);
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.request, c.request);
    EXPECT_EQ(line.error, c.error);
  }
  // Which words the client makes absolute.
  EXPECT_EQ(CommandLine::Parse({"export", "profile", "P", "f.xml"}).file_words,
            std::vector<size_t>{3});
  EXPECT_EQ(CommandLine::Parse({"import", "profile", "f.xml"}).file_words, std::vector<size_t>{2});
}

}  // namespace
}  // namespace tessaro
