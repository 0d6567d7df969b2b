#pragma once
// The running program's side of the command line for scripts: a request
// (ScriptRequest) in, one answer out. The answer's first line is "ok" or
// "error"; the rest is what the client prints (to stdout after "ok", to
// stderr after "error", ending with 1).
//
// A request comes from another process of the same user, so it is checked as
// input: names must name an existing profile or light mode, files must be
// absolute paths (the client resolves them against its own working folder),
// and nothing outside the program's data changes except the file an export
// is asked to write.
#include <functional>
#include <string>
#include <vector>

#include "app/shell/DeviceTask.h"

namespace tessaro {

class ConfigStore;
class KeyboardLink;
class KeyServices;
class MainWindow;
struct DeviceDescription;

class ScriptCommands {
 public:
  struct Context {
    ConfigStore& store;
    KeyboardLink& link;
    const DeviceDescription& description;
    MainWindow& window;
    // Key reassignment while it runs; null otherwise.
    std::function<KeyServices*()> keys;
    // Queues a device task for the worker.
    std::function<void(DeviceTask)> queue;
  };

  explicit ScriptCommands(Context context) : context_(std::move(context)) {}

  std::string Answer(const std::vector<std::string>& words);

 private:
  std::string ProfileList();
  std::string ProfileSwitch(const std::string& name);
  std::string LightMode(const std::string& name);
  std::string ExportProfile(const std::string& name, const std::string& file);
  std::string ImportProfile(const std::string& file);
  std::string Status();
  std::string SetLanguage(const std::string& name);
  // After the active profile or its contents changed: the key table and the
  // window follow.
  void FollowActiveProfile();
  std::string ActiveLightModeName(int32_t profile);

  Context context_;
};

}  // namespace tessaro
