#include "app/macros/DriverInstaller.h"

#include <cstdio>

#include "app/shell/Language.h"

namespace tessaro {

std::string DriverInstaller::HelperPath() const {
  return driver_folder_ + "/" + kHelperName;
}

std::vector<std::string> DriverInstaller::HelperArguments() const {
  std::vector<std::string> arguments{HelperPath(), driver_folder_};
  for (const platform::UsbId& id : served_) {
    char text[16];
    std::snprintf(text, sizeof text, "%04x:%04x", id.vendor_id, id.product_id);
    arguments.emplace_back(text);
  }
  return arguments;
}

std::string DriverInstaller::Describe(const platform::KeyAccessProblem& problem) const {
  using Kind = platform::KeyAccessProblem::Kind;
  std::string missing;
  std::string step;
  switch (problem.kind) {
    case Kind::kNoModule:
      missing = GetText(kNoModuleText) + " " + problem.node + " (" + problem.module + ")";
      step = "sudo modprobe " + problem.module;
      break;
    case Kind::kNoPermission:
      missing = GetText(kNoPermissionText) + " " + problem.node;
      step = "sudo";
      for (const std::string& argument : HelperArguments()) step += " " + argument;
      break;
    case Kind::kRulesNotApplied:
      missing = GetText(kRulesNotAppliedText) + " " + problem.node;
      step = "sudo udevadm trigger --subsystem-match=misc";
      break;
    case Kind::kNone:
      return GetText(kUnknownText) + "\n" + GetText(kGoesOnText);
  }
  return missing + "\n" + GetText(kMendLabel) + " " + step + "\n" + GetText(kGoesOnText);
}

bool DriverInstaller::InstallDrivers(FilterEventHandler& handler) {
  if (!device_.ReopenDevice()) {
    using Kind = platform::KeyAccessProblem::Kind;
    platform::KeyAccessProblem problem = diagnose_();
    // Installing the rules grants access; it can not load a missing module,
    // and rules that are there already need applying, not installing again.
    // The helper's own exit code says little (pkexec answers 126 when the
    // user cancels the password dialog); only finding the device counts.
    const bool rules_help = problem.kind == Kind::kNoPermission || problem.kind == Kind::kNone;
    bool found = false;
    if (rules_help) {
      runner_.Run(kElevator, HelperArguments());
      found = device_.ReopenDevice();
      if (!found) problem = diagnose_();
    }
    if (!found) {
      problem_ = Describe(problem);
      notice_.ShowInstallFailure(problem_);
      return false;
    }
  }
  device_.ReleaseAll();
  monitor_.AddProxy(handler);
  return true;
}

}  // namespace tessaro
