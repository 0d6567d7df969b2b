#include "platform/input/KeyAccess.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace platform {

std::vector<std::string> DeviceRulesFiles() {
  return {"/etc/udev/rules.d/70-tessaro.rules", "/usr/lib/udev/rules.d/70-tessaro.rules",
          "/lib/udev/rules.d/70-tessaro.rules"};
}

KeyAccessProblem CheckKeyAccess(const std::string& dev_folder,
                                const std::vector<std::string>& rules_files) {
  bool rules = false;
  for (const std::string& file : rules_files) {
    std::error_code error;
    rules = rules || std::filesystem::exists(file, error);
  }
  for (const char* module : {"uhid", "uinput"}) {
    const std::string node = dev_folder + "/" + module;
    std::error_code error;
    if (!std::filesystem::exists(node, error)) {
      return {KeyAccessProblem::Kind::kNoModule, node, module};
    }
    if (access(node.c_str(), R_OK | W_OK) != 0) {
      return {
          rules ? KeyAccessProblem::Kind::kRulesNotApplied : KeyAccessProblem::Kind::kNoPermission,
          node, module};
    }
  }
  return {};
}

}  // namespace platform
