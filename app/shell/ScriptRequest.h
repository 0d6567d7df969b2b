#pragma once
// A command line for scripts as one line on the instance socket: its words,
// each percent-encoded where it holds a byte that could split the line or the
// words (controls, space, '%', DEL), joined by spaces. Names and file paths
// travel unchanged whatever they hold.
#include <optional>
#include <string>
#include <vector>

namespace tessaro {

struct ScriptRequest {
  std::vector<std::string> words;

  std::string Encode() const;
  // Nothing for a line with a malformed escape or no words.
  static std::optional<ScriptRequest> Decode(const std::string& line);
};

}  // namespace tessaro
