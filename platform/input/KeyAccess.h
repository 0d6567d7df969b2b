#pragma once
// Why key reassignment can not be set up here: what the virtual keyboard
// (/dev/uhid) and the pass-through copy of a grabbed keyboard (/dev/uinput)
// need of the system, looked at in that order.
#include <string>
#include <vector>

namespace platform {

struct KeyAccessProblem {
  enum class Kind {
    kNone,            // nothing found wrong
    kNoModule,        // the node is missing: its kernel module is not loaded
    kNoPermission,    // the node is there but this user may not open it
    kRulesNotApplied  // the same, though the device rules are installed
  };
  Kind kind = Kind::kNone;
  std::string node;    // "/dev/uhid"
  std::string module;  // "uhid"

  bool operator==(const KeyAccessProblem&) const = default;
};

// The folders where the device rules may be installed: by the package, or by
// the program's own helper.
std::vector<std::string> DeviceRulesFiles();

// `dev_folder` holds the device nodes ("/dev"); `rules_files` are where
// installed device rules would be.
KeyAccessProblem CheckKeyAccess(const std::string& dev_folder,
                                const std::vector<std::string>& rules_files);

}  // namespace platform
