// Blocked names and default names shown in the current language.
#include "app/ui/NameRules.h"

#include <gtest/gtest.h>

#include "app/shell/Language.h"
#include "platform/system/SettingsStore.h"

namespace tessaro {
namespace {

TEST(NameRules, BlockedWordsAreFoundInAnyCaseAndInsideNames) {
  struct Case {
    const char* name;
    bool blocked;
  };
  for (const Case& c : {Case{"My Profile", false}, Case{"", false}, Case{"shitake", true},
                        Case{"Game SHIT 2", true}, Case{"FuCk", true}, Case{"我的傻逼配置", true},
                        Case{"配置方案 1", false}, Case{"Perfil ç", false}}) {
    EXPECT_EQ(IsBlockedName(c.name), c.blocked) << c.name;
  }
}

TEST(NameRules, DefaultNamesTakeTheCurrentLanguagesPrefix) {
  platform::FakeSettingsStore store;
  store.key_exists = true;
  Registry registry(store);
  Language language(std::string(TESSARO_SOURCE_DIR) + "/data", registry);
  Language::SetProcessLanguage(&language);
  struct Case {
    int language;
    const char* stored;
    const char* profile_shown;
    const char* macro_shown;
  };
  for (const Case& c : {
           Case{1046, "Profile 2", "Perfil 2", "Profile 2"},
           Case{2052, "Perfil 3", "配置方案 3", "Perfil 3"},
           Case{1033, "配置方案 1", "Profile 1", "配置方案 1"},
           Case{2052, "Macro 4", "Macro 4", "宏 4"},
           Case{1033, "宏 5", "宏 5", "Macro 5"},
           Case{1046, "Gaming", "Gaming", "Gaming"},
       }) {
    language.SetLanguage(c.language);
    EXPECT_EQ(ProfileDisplayName(c.stored), c.profile_shown) << c.language << c.stored;
    EXPECT_EQ(MacroDisplayName(c.stored), c.macro_shown) << c.language << c.stored;
  }
  Language::SetProcessLanguage(nullptr);
}

}  // namespace
}  // namespace tessaro
