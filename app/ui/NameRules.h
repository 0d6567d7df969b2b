#pragma once
// The rules every name a user gives to a profile or a macro meets: the
// blocked word list, and how stored default names are shown in the current
// language ("Profile 2" reads "Perfil 2" in Portuguese).
#include <string>
#include <string_view>

namespace tessaro {

// True when the name, lower-cased, contains a word of the blocked list.
bool IsBlockedName(std::string_view name);

// The language text of the default profile name's prefix, and of the
// default macro name's prefix in languages other than English.
inline constexpr int kProfilePrefixText = 65;
inline constexpr int kMacroPrefixText = 331;

// A stored profile name as the list shows it: a name that starts with a
// default prefix of any language gets the current language's prefix.
std::string ProfileDisplayName(std::string_view stored);
// The same with the current language's prefix already looked up (the
// language file is read at every lookup).
std::string ProfileDisplayName(std::string_view stored, const std::string& prefix);
// The same for macro names ("Macro" in English, T331 in the others).
std::string MacroDisplayName(std::string_view stored);

}  // namespace tessaro
