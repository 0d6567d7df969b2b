#include "app/shell/ScriptRequest.h"

#include <algorithm>

namespace tessaro {
namespace {

bool NeedsEscape(unsigned char c) {
  return c <= ' ' || c == '%' || c == 0x7F;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> DecodeWord(const std::string& word) {
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out.push_back(word[i]);
      continue;
    }
    if (i + 2 >= word.size()) return std::nullopt;
    const int high = HexValue(word[i + 1]);
    const int low = HexValue(word[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

}  // namespace

std::string ScriptRequest::Encode() const {
  static const char kHex[] = "0123456789ABCDEF";
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line.push_back(' ');
    // An empty word still counts as one.
    if (word.empty()) line += "%00";
    for (unsigned char c : word) {
      if (NeedsEscape(c)) {
        line.push_back('%');
        line.push_back(kHex[c >> 4]);
        line.push_back(kHex[c & 0xF]);
      } else {
        line.push_back(static_cast<char>(c));
      }
    }
  }
  return line;
}

std::optional<ScriptRequest> ScriptRequest::Decode(const std::string& line) {
  ScriptRequest request;
  size_t start = 0;
  while (start <= line.size()) {
    const size_t end = std::min(line.find(' ', start), line.size());
    std::optional<std::string> word = DecodeWord(line.substr(start, end - start));
    if (!word) return std::nullopt;
    // "%00" alone stands for an empty word; a NUL inside a word is refused.
    if (*word == std::string(1, '\0')) word->clear();
    if (word->find('\0') != std::string::npos) return std::nullopt;
    request.words.push_back(std::move(*word));
    start = end + 1;
  }
  if (request.words.empty() || request.words.front().empty()) return std::nullopt;
  return request;
}

}  // namespace tessaro
