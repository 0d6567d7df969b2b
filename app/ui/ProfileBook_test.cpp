// The profile list's rules on a real store file.
#include "app/ui/ProfileBook.h"

#include <gtest/gtest.h>

#include "app/shell/Language.h"
#include "app/store/ConfigStore.h"
#include "app/store/StoreTestSupport.h"
#include "platform/system/SettingsStore.h"

namespace tessaro {
namespace {

class ProfileBookTest : public ::testing::Test {
 protected:
  ProfileBookTest()
      : registry(settings), language(std::string(TESSARO_SOURCE_DIR) + "/data", registry) {
    settings.key_exists = true;
    language.SetLanguage(Language::kEnglish);
    Language::SetProcessLanguage(&language);
    EXPECT_TRUE(store.Open(folder.Path(), "model"));
  }
  ~ProfileBookTest() override { Language::SetProcessLanguage(nullptr); }

  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const ProfileRecord& p : book.Reload()) names.push_back(p.name);
    return names;
  }

  platform::FakeSettingsStore settings;
  Registry registry;
  Language language;
  testing::TempFolder folder;
  ConfigStore store;
  ProfileBook book{store};
};

TEST_F(ProfileBookTest, AnEmptyStoreGetsThreeDefaultProfilesWithTheFirstActive) {
  const std::vector<ProfileRecord> profiles = book.Reload();
  ASSERT_EQ(profiles.size(), 3u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Profile 1", "Profile 2", "Profile 3"}));
  EXPECT_EQ(book.Active(), profiles[0].profile);
  EXPECT_EQ(profiles[0].status, 1);
  // Reloading adds nothing more; a store left with none active gets its first.
  store.SetActiveProfile(999);
  EXPECT_EQ(book.Reload().size(), 3u);
  EXPECT_EQ(book.Active(), profiles[0].profile);
}

TEST_F(ProfileBookTest, AddTakesTheFirstFreeNumberUpTo200Profiles) {
  const std::vector<ProfileRecord> profiles = book.Reload();
  int32_t removed_active = 0;
  ASSERT_EQ(book.Delete(profiles[1].profile, removed_active), ProfileBook::Result::kDone);
  int32_t added = 0;
  ASSERT_EQ(book.Add(added), ProfileBook::Result::kDone);
  EXPECT_EQ(book.Active(), added);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Profile 1", "Profile 3", "Profile 2"}));
  for (int count = 3; count < ProfileBook::kMaxProfiles; ++count) {
    ASSERT_EQ(book.Add(added), ProfileBook::Result::kDone) << count;
  }
  EXPECT_EQ(Names().back(), "Profile 200");
  EXPECT_EQ(book.Add(added), ProfileBook::Result::kFull);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(book.Reload().size(), 200u);
}

TEST_F(ProfileBookTest, DeleteMovesToThePreviousProfileAndNeverRemovesTheLast) {
  std::vector<ProfileRecord> profiles = book.Reload();
  KeyAssignment key;
  key.profile = profiles[0].profile;
  key.key_code = 65;
  key.macro_type = 2;
  key.macro_value = 66;
  ASSERT_GT(store.SaveKeyAssignment(key), 0);
  int32_t active = 0;
  EXPECT_EQ(book.Delete(profiles[0].profile, active), ProfileBook::Result::kDone);
  EXPECT_EQ(active, profiles[1].profile);  // the first went: the new first
  EXPECT_EQ(book.Active(), profiles[1].profile);
  std::vector<KeyAssignment> left;
  EXPECT_EQ(store.LoadKeyAssignments(profiles[0].profile, 0, left), 0);
  EXPECT_EQ(book.Delete(profiles[2].profile, active), ProfileBook::Result::kDone);
  EXPECT_EQ(active, profiles[1].profile);  // the one before it
  EXPECT_EQ(book.Delete(profiles[1].profile, active), ProfileBook::Result::kRefused);
  EXPECT_EQ(book.Delete(12345, active), ProfileBook::Result::kRefused);
  EXPECT_EQ(book.Reload().size(), 1u);
}

TEST_F(ProfileBookTest, RenameRefusesEmptyAndBlockedNamesAndFindMatchesShownOrStoredNames) {
  const std::vector<ProfileRecord> profiles = book.Reload();
  EXPECT_EQ(book.Rename(profiles[0].profile, ""), ProfileBook::Result::kRefused);
  EXPECT_EQ(book.Rename(profiles[0].profile, "BITCH mode"), ProfileBook::Result::kRefused);
  EXPECT_EQ(book.Rename(profiles[0].profile, "Racing"), ProfileBook::Result::kDone);
  EXPECT_EQ(Names().front(), "Racing");
  EXPECT_EQ(book.Find("Racing"), profiles[0].profile);
  language.SetLanguage(Language::kPortugueseBrazil);
  EXPECT_EQ(book.Find("Perfil 2"), profiles[1].profile);   // as shown in Portuguese
  EXPECT_EQ(book.Find("Profile 3"), profiles[2].profile);  // as stored
  EXPECT_EQ(book.Find("Nothing"), 0);
  EXPECT_FALSE(book.Select(12345));
  EXPECT_TRUE(book.Select(profiles[2].profile));
  EXPECT_EQ(book.Active(), profiles[2].profile);
}

}  // namespace
}  // namespace tessaro
