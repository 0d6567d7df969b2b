#include "app/ui/ProfileBook.h"

#include <algorithm>
#include <set>

#include "app/shell/Language.h"
#include "app/store/ConfigStore.h"
#include "app/ui/NameRules.h"

namespace tessaro {

namespace {

std::string DefaultName(const std::string& prefix, int number) {
  return prefix + " " + std::to_string(number);
}

bool Exists(const std::vector<ProfileRecord>& profiles, int32_t profile) {
  return std::any_of(profiles.begin(), profiles.end(),
                     [profile](const ProfileRecord& p) { return p.profile == profile; });
}

}  // namespace

std::vector<ProfileRecord> ProfileBook::Reload() {
  std::vector<ProfileRecord> profiles;
  store_.LoadProfiles(profiles);
  if (profiles.empty()) {
    const std::string prefix = GetText(kProfilePrefixText);
    store_.RunInTransaction([this, &prefix] {
      int32_t first = 0;
      for (int n = 1; n <= kDefaultProfiles; ++n) {
        ProfileRecord record;
        record.name = DefaultName(prefix, n);
        const int32_t id = store_.AddProfile(record);
        if (id <= 0) return false;
        if (n == 1) first = id;
      }
      return store_.InsertDefaultConfig() && store_.SetActiveProfile(first);
    });
    store_.LoadProfiles(profiles);
  }
  if (!profiles.empty() && !Exists(profiles, store_.GetActiveProfile())) {
    store_.SetActiveProfile(profiles.front().profile);
  }
  const int32_t active = store_.GetActiveProfile();
  for (ProfileRecord& p : profiles) p.status = p.profile == active ? 1 : 0;
  return profiles;
}

int32_t ProfileBook::Active() {
  return store_.GetActiveProfile();
}

bool ProfileBook::Select(int32_t profile) {
  std::string name;
  if (profile <= 0 || !store_.GetProfileName(profile, name)) return false;
  return store_.SetActiveProfile(profile);
}

std::string ProfileBook::FreeDefaultName(const std::vector<ProfileRecord>& profiles) const {
  const std::string prefix = GetText(kProfilePrefixText);
  std::set<std::string> taken;
  for (const ProfileRecord& p : profiles) {
    taken.insert(p.name);
    taken.insert(ProfileDisplayName(p.name, prefix));
  }
  for (int n = 1; n <= kMaxNameNumber; ++n) {
    std::string name = DefaultName(prefix, n);
    if (!taken.count(name)) return name;
  }
  return {};
}

ProfileBook::Result ProfileBook::Add(int32_t& added) {
  added = 0;
  std::vector<ProfileRecord> profiles;
  store_.LoadProfiles(profiles);
  if (static_cast<int>(profiles.size()) >= kMaxProfiles) return Result::kFull;
  ProfileRecord record;
  record.name = FreeDefaultName(profiles);
  if (record.name.empty()) return Result::kFailed;
  const int32_t id = store_.AddProfile(record);
  if (id <= 0 || !store_.SetActiveProfile(id)) return Result::kFailed;
  added = id;
  return Result::kDone;
}

ProfileBook::Result ProfileBook::Delete(int32_t profile, int32_t& now_active) {
  now_active = 0;
  std::vector<ProfileRecord> profiles;
  store_.LoadProfiles(profiles);
  const auto it = std::find_if(profiles.begin(), profiles.end(),
                               [profile](const ProfileRecord& p) { return p.profile == profile; });
  if (profiles.size() < 2 || it == profiles.end()) return Result::kRefused;
  const int32_t next = it == profiles.begin() ? std::next(it)->profile : std::prev(it)->profile;
  // The profile's keys go with it, so no row points at a profile that is gone.
  const bool deleted = store_.RunInTransaction([&] {
    return store_.DeleteKeyAssignments(profile) && store_.DeleteProfile(profile) &&
           store_.SetActiveProfile(next);
  });
  if (!deleted) return Result::kFailed;
  now_active = next;
  return Result::kDone;
}

ProfileBook::Result ProfileBook::Rename(int32_t profile, std::string_view name) {
  if (name.empty() || IsBlockedName(name)) return Result::kRefused;
  return store_.RenameProfile(profile, name) ? Result::kDone : Result::kFailed;
}

int32_t ProfileBook::Find(std::string_view name) {
  std::vector<ProfileRecord> profiles;
  store_.LoadProfiles(profiles);
  for (const ProfileRecord& p : profiles) {
    if (p.name == name) return p.profile;
  }
  const std::string prefix = GetText(kProfilePrefixText);
  for (const ProfileRecord& p : profiles) {
    if (ProfileDisplayName(p.name, prefix) == name) return p.profile;
  }
  return 0;
}

}  // namespace tessaro
