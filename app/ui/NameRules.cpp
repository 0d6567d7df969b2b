#include "app/ui/NameRules.h"

#include <array>
#include <cctype>

#include "app/shell/Language.h"

namespace tessaro {

namespace {

// Six Latin words (matched in any case) and nine CJK ones.
constexpr std::array<std::string_view, 15> kBlockedWords = {
    "fuck", "shit", "bitch", "cunt", "whore", "nazi", "操你",   "傻逼",
    "他妈", "妈的", "婊子",  "贱人", "去死",  "混蛋", "王八蛋",
};

constexpr std::array<std::string_view, 3> kProfilePrefixes = {"Profile", "Perfil", "配置方案"};
constexpr std::array<std::string_view, 2> kMacroPrefixes = {"Macro", "宏"};

// Lower-cases the ASCII letters only: the other scripts of the list have no case.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

template <size_t N>
std::string WithPrefix(std::string_view stored, const std::array<std::string_view, N>& prefixes,
                       const std::string& prefix) {
  for (std::string_view known : prefixes) {
    if (stored.substr(0, known.size()) == known) {
      return prefix + std::string(stored.substr(known.size()));
    }
  }
  return std::string(stored);
}

}  // namespace

bool IsBlockedName(std::string_view name) {
  const std::string lower = LowerAscii(name);
  for (std::string_view word : kBlockedWords) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

std::string ProfileDisplayName(std::string_view stored) {
  return ProfileDisplayName(stored, GetText(kProfilePrefixText));
}

std::string ProfileDisplayName(std::string_view stored, const std::string& prefix) {
  if (prefix.empty()) return std::string(stored);
  return WithPrefix(stored, kProfilePrefixes, prefix);
}

std::string MacroDisplayName(std::string_view stored) {
  const Language* language = Language::ProcessLanguage();
  const std::string prefix = !language || language->Id() == Language::kEnglish
                                 ? std::string("Macro")
                                 : GetText(kMacroPrefixText);
  if (prefix.empty()) return std::string(stored);
  return WithPrefix(stored, kMacroPrefixes, prefix);
}

}  // namespace tessaro
