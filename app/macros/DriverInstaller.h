#pragma once
// Start-up's check that key reassignment can work: the virtual device must be
// made. When it cannot because this user may not open the device nodes, the
// udev rules of the program's "driver" folder are installed through pkexec
// and the device is looked for again. When it still cannot be made the user
// is told what is missing and the one step that mends it, and the program
// goes on without key reassignment.
#include <functional>
#include <string>
#include <vector>

#include "app/macros/FilterEventHandler.h"
#include "app/macros/FilterMonitor.h"
#include "app/macros/UhidVHidev.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyAccess.h"
#include "platform/system/ProgramRunner.h"

namespace tessaro {

// The skinned message box of a failed installation; the UI implements it.
class InstallFailureNotice {
 public:
  virtual ~InstallFailureNotice() = default;
  // A message box over the main window with the reason and the step that
  // mends it.
  virtual void ShowInstallFailure(const std::string& text) = 0;
};

class DriverInstaller {
 public:
  static constexpr const char* kElevator = "pkexec";
  static constexpr const char* kHelperName = "install-udev-rules.sh";
  // Language keys of the message.
  static constexpr int kTitleText = 860;
  static constexpr int kNoModuleText = 861;
  static constexpr int kNoPermissionText = 862;
  static constexpr int kRulesNotAppliedText = 863;
  static constexpr int kUnknownText = 864;
  static constexpr int kMendLabel = 865;
  static constexpr int kGoesOnText = 866;

  DriverInstaller(UhidVHidev& device, FilterMonitor& monitor, platform::ProgramRunner& runner,
                  InstallFailureNotice& notice, std::string driver_folder,
                  std::vector<platform::UsbId> served,
                  std::function<platform::KeyAccessProblem()> diagnose)
      : device_(device),
        monitor_(monitor),
        runner_(runner),
        notice_(notice),
        driver_folder_(std::move(driver_folder)),
        served_(std::move(served)),
        diagnose_(std::move(diagnose)) {}

  // True when the device is there (found at once, or after the rules were
  // installed); then everything is released and the handler registered with
  // the filter monitor. False after the notice; Problem() then says why.
  bool InstallDrivers(FilterEventHandler& handler);

  std::string HelperPath() const;
  // The helper's arguments: the driver folder, then "vvvv:pppp" (lower-case
  // hex) for each served keyboard, whose hidraw and event nodes the rules open
  // to the seat's user.
  std::vector<std::string> HelperArguments() const;

  // What is missing and the step that mends it, in the current language;
  // empty while nothing failed.
  const std::string& Problem() const { return problem_; }
  // The text for a problem: what is missing, then the command that mends it.
  std::string Describe(const platform::KeyAccessProblem& problem) const;

 private:
  UhidVHidev& device_;
  FilterMonitor& monitor_;
  platform::ProgramRunner& runner_;
  InstallFailureNotice& notice_;
  std::string driver_folder_;
  std::vector<platform::UsbId> served_;
  std::function<platform::KeyAccessProblem()> diagnose_;
  std::string problem_;
};

}  // namespace tessaro
