#include "app/shell/Program.h"

#include <cstdio>
#include <memory>

#include "app/link/KeyboardLink.h"
#include "app/shell/Application.h"
#include "app/shell/HeadlessWindow.h"
#include "app/shell/ProgramFolderCheck.h"
#include "app/shell/SystemFacilities.h"
#include "app/store/ConfigStore.h"
#include "app/ui/KeyboardDlg.h"
#include "platform/audio/LoopbackCaptureFactory.h"
#include "platform/system/Folders.h"
#include "platform/system/PollEventLoop.h"
#include "platform/system/ProgramRunner.h"
#include "platform/system/SimulatedFacilities.h"
#include "platform/window/WindowEventLoop.h"
#include "uilib/core/Manager.h"

namespace tessaro {

namespace {

// Everything a run needs besides the window and its loop.
struct RunBase {
  platform::SignalfdTerminationSignals& signals;
  platform::ProcessEnvironment& environment;
  platform::SteadyClock& clock;
  SystemFacilities& facilities;
  KeyboardCommands& commands;
  bool hidden;
};

// The desktop's Alt+F4 is dropped while both keys are held; the window's
// close goes through its own close behaviour instead.
class AltF4Filter final : public platform::LoopHooks {
 public:
  bool PreTranslate(const platform::Message& message) override {
    return tumi::Manager::PreTranslateMessage(message) != 0;
  }
};

// A window system on a real display; null without one, so the program runs
// without a window. SDL would fall back to an invisible off-screen driver
// where there is no display, so the display is looked for first.
std::unique_ptr<platform::WindowSystem> OpenDisplay(platform::Environment& environment) {
  const auto has = [&](const char* name) {
    const std::optional<std::string> value = environment.Get(name);
    return value && !value->empty();
  };
  if (!has("DISPLAY") && !has("WAYLAND_DISPLAY")) return nullptr;
  std::string error;
  std::unique_ptr<platform::WindowSystem> system = platform::CreateWindowSystem("", &error);
  if (!system) std::fprintf(stderr, "tessaro: cannot open the display: %s\n", error.c_str());
  if (system && system->BackendName() == "headless") return nullptr;
  return system;
}

int RunWithoutWindow(RunBase& base) {
  platform::PollEventLoop loop;
  HeadlessWindow window(KeyboardLink::Instance(), base.commands);
  Application application(ShellContext{base.environment, base.clock, loop, base.signals,
                                       base.facilities, KeyboardLink::Instance(), base.commands,
                                       ConfigStore::Instance()});
  window.AttachShell(&application);
  // Let go before the application goes, however this function returns.
  const std::unique_ptr<HeadlessWindow, void (*)(HeadlessWindow*)> detach(
      &window, [](HeadlessWindow* attached) { attached->AttachShell(nullptr); });
  if (application.StartUp(window, base.hidden) == Application::Start::kOtherInstance) return 0;
  std::fprintf(stderr, "tessaro: %s runs without a window (no display)\n",
               application.SoftwareName().c_str());
  return loop.Run([&application] { application.Idle(); });
}

int RunWithWindow(RunBase& base, platform::WindowSystem& system) {
  tumi::Manager::SetWindowSystem(&system);
  int code = 0;
  {
    platform::WindowEventLoop loop(system);
    platform::SpawnProgramRunner runner;
    KeyboardDlg window(KeyboardLink::Instance(), base.commands, ConfigStore::Instance(), base.clock,
                       &runner);
    // What the window shows, for the end-to-end tests.
    if (base.environment.Get("TESSARO_TRACE")) window.SetTrace(stderr);
    Application application(ShellContext{base.environment, base.clock, loop, base.signals,
                                         base.facilities, KeyboardLink::Instance(), base.commands,
                                         ConfigStore::Instance()});
    window.AttachShell(&application);
    if (application.StartUp(window, base.hidden) == Application::Start::kRunning) {
      AltF4Filter filter;
      code = loop.Run([&application] { application.Idle(); }, platform::Milliseconds(250), &filter);
      application.Exit();
    }
    window.AttachShell(nullptr);
  }
  tumi::Manager::SetWindowSystem(nullptr);
  return code;
}

// --simulate: the keyboard side faked; the tray, the network, and sound and
// the screen where this desktop has them, stay real, so "hide to tray" can be
// undone from a real notification area.
std::map<std::string, std::string> SimulationOverrides(const CommandLine& line) {
  if (!line.simulate) return {};
  const platform::ProcessEnvironment outside;
  const std::optional<std::string> display = outside.Get("DISPLAY");
  return {
      {"TESSARO_SIMULATE", platform::SimulatedForCommandLine(outside.Get("TESSARO_SIMULATE"),
                                                             platform::SoundServerPresent(outside),
                                                             display && !display->empty())}};
}

// True when the program folder may be used; otherwise the user is told
// which file is damaged and that reinstalling mends it.
bool ProgramFolderIsSound(const platform::Environment& environment) {
  const std::string folder = platform::Folders(environment).ProgramFolder();
  const std::optional<ProgramFolderCheck::Problem> problem = ProgramFolderCheck(folder).Run();
  if (!problem) return true;
  std::fprintf(stderr,
               "tessaro: a file of the program is damaged: %s: %s\n"
               "tessaro: reinstall the program to mend it\n",
               problem->file.c_str(), problem->what.c_str());
  return false;
}

}  // namespace

int RunProgram(const CommandLine& line) {
  // Before any thread starts, so that every thread leaves the signals to it.
  platform::SignalfdTerminationSignals signals;
  platform::ProcessEnvironment environment(SimulationOverrides(line));
  platform::SteadyClock clock;
  if (!ProgramFolderIsSound(environment)) return kDamagedProgramFolder;

  const std::optional<std::string> simulate = environment.Get("TESSARO_SIMULATE");
  const bool simulated_keyboard = platform::SimulatesFacility(simulate, "keyboard");
  if (simulated_keyboard) KeyboardLink::UseSimulatedKeyboard();
  SystemFacilities facilities(clock, environment,
                              {.tray = platform::SimulatesFacility(simulate, "tray"),
                               .keyboard = simulated_keyboard,
                               .input = platform::SimulatesFacility(simulate, "input")});
  KeyboardCommands commands(KeyboardLink::Instance(), clock);
  RunBase base{signals, environment, clock, facilities, commands, line.hidden};

  std::unique_ptr<platform::WindowSystem> display = OpenDisplay(environment);
  if (!display) return RunWithoutWindow(base);
  return RunWithWindow(base, *display);
}

}  // namespace tessaro
