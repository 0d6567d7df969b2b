#pragma once
// The rules of the profile list without its controls: the three default
// profiles of an empty store, adding under a free default name (at most 200),
// deleting (never the last), renaming against the blocked words, and which
// profile is active. The key page's list, the run without a window and the
// command line all go through it. Names are shown in the current language
// (ProfileDisplayName); the store keeps what was written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/store/Records.h"

namespace tessaro {

class ConfigStore;

class ProfileBook {
 public:
  static constexpr int kMaxProfiles = 200;
  static constexpr int kDefaultProfiles = 3;
  // The highest number tried for a free default name.
  static constexpr int kMaxNameNumber = 1000;

  enum class Result { kDone, kFull, kRefused, kFailed };

  explicit ProfileBook(ConfigStore& store) : store_(store) {}

  // The profiles in list order. An empty store first gets the three default
  // profiles, the first of them active with the default configuration rows;
  // a store where none is active gets its first profile active.
  std::vector<ProfileRecord> Reload();
  // The active profile; 0 when none.
  int32_t Active();
  // Makes an existing profile the active one; false when there is no such
  // profile (the active one stays).
  bool Select(int32_t profile);

  // Adds "<default prefix> n" with the smallest n no profile is named with;
  // kFull with 200 profiles, kFailed when the store refuses. `added` is the
  // new profile's id when kDone.
  Result Add(int32_t& added);
  // Deletes the profile and its key assignments; the profile before it in
  // the list (the new first one when it was first) becomes active and is
  // `now_active`. kRefused for the only profile or one that does not exist.
  Result Delete(int32_t profile, int32_t& now_active);
  // kRefused for an empty or blocked name; nothing is stored then.
  Result Rename(int32_t profile, std::string_view name);

  // The profile whose name, as shown in the current language or exactly as
  // stored, is `name`; 0 when none.
  int32_t Find(std::string_view name);

 private:
  std::string FreeDefaultName(const std::vector<ProfileRecord>& profiles) const;

  ConfigStore& store_;
};

}  // namespace tessaro
