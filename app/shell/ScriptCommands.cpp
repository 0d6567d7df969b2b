#include "app/shell/ScriptCommands.h"

#include <cstdlib>

#include "app/device/DeviceDescription.h"
#include "app/exchange/ExchangeMessages.h"
#include "app/exchange/ProfileExchange.h"
#include "app/link/KeyboardLink.h"
#include "app/shell/KeyServices.h"
#include "app/shell/Language.h"
#include "app/shell/MainWindow.h"
#include "app/store/ConfigStore.h"
#include "app/store/StoreDefaults.h"
#include "app/ui/NameRules.h"
#include "app/ui/ProfileBook.h"

namespace tessaro {
namespace {

std::string Ok(const std::string& text) {
  return "ok\n" + text;
}

std::string Error(const std::string& text) {
  return "error\n" + text + "\n";
}

// A light mode's name as the light page shows it: its language text.
std::string LightModeDisplayName(const LightModeTemplate& mode) {
  const int key = std::atoi(mode.name.c_str());
  const std::string text = key > 0 ? GetText(key) : std::string();
  return text.empty() ? mode.name : text;
}

// An offered language by its number (2052) or by a locale's language code
// (zh, zh_CN, en, pt_BR); 0 for anything else.
int LanguageNamed(const std::string& name) {
  char* end = nullptr;
  const long number = std::strtol(name.c_str(), &end, 10);
  if (!name.empty() && *end == '\0') {
    return Language::IsOffered(static_cast<int>(number)) ? static_cast<int>(number) : 0;
  }
  const std::string code = name.substr(0, name.find_first_of("_-.@"));
  static const char* const kCodes[] = {"zh", "en", "pt", "ZH", "EN", "PT"};
  for (const char* known : kCodes) {
    if (code == known) return Language::FromLocale(name);
  }
  return 0;
}

}  // namespace

std::string ScriptCommands::Answer(const std::vector<std::string>& words) {
  const auto is = [&](std::initializer_list<const char*> expected) {
    if (words.size() != expected.size()) return false;
    size_t i = 0;
    for (const char* word : expected) {
      if (word && words[i] != word) return false;
      ++i;
    }
    return true;
  };
  if (is({"profile", "list"})) return ProfileList();
  if (is({"profile", "switch", nullptr})) return ProfileSwitch(words[2]);
  if (is({"light", "mode", nullptr})) return LightMode(words[2]);
  if (is({"export", "profile", nullptr, nullptr})) return ExportProfile(words[2], words[3]);
  if (is({"import", "profile", nullptr})) return ImportProfile(words[2]);
  if (is({"status"})) return Status();
  if (is({"language", nullptr})) return SetLanguage(words[1]);
  return Error("unknown request");
}

std::string ScriptCommands::ProfileList() {
  ProfileBook book(context_.store);
  const std::vector<ProfileRecord> profiles = book.Reload();
  std::string text;
  for (const ProfileRecord& profile : profiles) {
    text += (profile.status == 1 ? "* " : "  ") + ProfileDisplayName(profile.name) + "\n";
  }
  return Ok(text);
}

std::string ScriptCommands::ProfileSwitch(const std::string& name) {
  ProfileBook book(context_.store);
  book.Reload();
  const int32_t profile = book.Find(name);
  if (profile == 0) return Error("no profile is named '" + name + "'");
  if (!book.Select(profile)) return Error("cannot switch to profile '" + name + "'");
  FollowActiveProfile();
  return Ok("");
}

std::string ScriptCommands::LightMode(const std::string& name) {
  const LightModeTemplate* found = nullptr;
  for (const LightModeTemplate& mode : context_.description.light_modes) {
    if (LightModeDisplayName(mode) == name || mode.name == name) {
      found = &mode;
      break;
    }
  }
  if (!found) return Error("no light mode is named '" + name + "'");
  ProfileBook book(context_.store);
  book.Reload();
  const int32_t profile = book.Active();
  // A profile the light page never showed has no light settings yet: it
  // gets the layout's, as the light page would give it.
  const DeviceDescription& description = context_.description;
  DefaultLights defaults{
      {}, description.light.mode, description.light.brightness, description.light.speed};
  for (const LightModeTemplate& mode : description.light_modes) {
    defaults.modes.push_back({mode.name, mode.mode, mode.attribute});
  }
  if (profile != 0) StoreDefaults::AddLightSettings(context_.store, profile, defaults);
  LightSetting setting;
  if (profile == 0 || !context_.store.GetLightSetting(profile, found->mode, setting) ||
      !context_.store.SetActiveLightMode(profile, found->mode)) {
    return Error("cannot set light mode '" + name + "'");
  }
  context_.queue(DeviceTask::kWriteLightSetting);
  context_.window.StoreChanged();
  return Ok("");
}

std::string ScriptCommands::ExportProfile(const std::string& name, const std::string& file) {
  if (file.empty() || file.front() != '/') return Error("the file must be an absolute path");
  ProfileBook book(context_.store);
  const std::vector<ProfileRecord> profiles = book.Reload();
  const int32_t id = book.Find(name);
  if (id == 0) return Error("no profile is named '" + name + "'");
  std::string stored;
  for (const ProfileRecord& profile : profiles) {
    if (profile.profile == id) stored = profile.name;
  }
  ProfileExchange exchange(context_.store);
  if (!exchange.ExportProfile(id, stored, file)) return Error("cannot write " + file);
  return Ok("");
}

std::string ScriptCommands::ImportProfile(const std::string& file) {
  if (file.empty() || file.front() != '/') return Error("the file must be an absolute path");
  ProfileExchange exchange(context_.store);
  const ProfileImportResult result = exchange.ImportProfile(file);
  if (result.status == ImportStatus::kImported) FollowActiveProfile();
  const std::optional<ExchangeMessage> message =
      exchange::ProfileImportMessage(result.status, result.dropped_keys);
  std::string said;
  if (message) {
    said = exchange::ComposeMessage(*message, [](int key) { return GetText(key); }).text;
  }
  if (result.status != ImportStatus::kImported) return Error(said);
  std::string text = "imported profile " + ProfileDisplayName(result.profile_name) + "\n";
  if (!said.empty()) text += said + "\n";
  return Ok(text);
}

std::string ScriptCommands::Status() {
  const DeviceDescription& description = context_.description;
  KeyboardLink& link = context_.link;
  std::string text;
  const bool found = link.IsOpen();
  text += "keyboard: " + std::string(found ? "found" : "not found") + "\n";
  text += "model: " + description.keyboard_name + "\n";
  std::string connection = "none";
  if (found) {
    const int mode = link.GetConnectionMode();
    connection = "mode " + std::to_string(mode);
    for (const DeviceEntry& entry : description.modes) {
      if (entry.mode_value == mode && !entry.description.empty()) {
        connection = entry.description + " (" + connection + ")";
        break;
      }
    }
  }
  text += "connection: " + connection + "\n";
  ProfileBook book(context_.store);
  std::string active_name;
  const std::vector<ProfileRecord> profiles = book.Reload();
  const int32_t active = book.Active();
  for (const ProfileRecord& profile : profiles) {
    if (profile.profile == active) active_name = ProfileDisplayName(profile.name);
  }
  text += "profile: " + active_name + "\n";
  const std::string light = ActiveLightModeName(active);
  text += "light mode: " + (light.empty() ? std::string("not set") : light) + "\n";
  KeyServices* keys = context_.keys();
  text += std::string("key assignments: ") + (keys ? "active" : "not active") + "\n";
  return Ok(text);
}

std::string ScriptCommands::SetLanguage(const std::string& name) {
  Language* language = Language::ProcessLanguage();
  if (!language) return Error("still starting, try again");
  const int chosen = LanguageNamed(name);
  if (chosen == 0) return Error("no language is named '" + name + "': use 2052, 1033 or 1046");
  if (!language->HasFile(chosen)) return Error("the program folder has no texts for " + name);
  // As the settings page's list does: stored, and every window, open dialog
  // and the tray menu relabelled.
  if (chosen != language->Id()) language->SetLanguage(chosen);
  return Ok("");
}

std::string ScriptCommands::ActiveLightModeName(int32_t profile) {
  if (profile == 0) return "";
  const int32_t mode = context_.store.GetActiveLightMode(profile);
  const LightModeTemplate* found = context_.description.FindLightMode(mode);
  return found ? LightModeDisplayName(*found) : std::string();
}

void ScriptCommands::FollowActiveProfile() {
  if (KeyServices* keys = context_.keys()) keys->RebuildKeyTable(context_.store);
  context_.window.StoreChanged();
}

}  // namespace tessaro
