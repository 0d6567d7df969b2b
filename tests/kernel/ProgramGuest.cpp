// The real program against the kernel: tessaro runs without a display, as a
// user starts it, beside a uhid keyboard with the ids of config.xml (the
// stand-in firmware answers its detection). Its store holds A -> B, written
// before the start. Pressing A on the keyboard gives B on "vhidev" and
// nothing on the pass-through clone; C passes through the clone; once the
// program is killed with SIGKILL the keyboard's keys reach readers again.
//
// Usage: tessaro_kernel_program <folder with config.xml and layouts/>
//        (the program itself is "tessaro" beside this one)
#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/device/DeviceDescriptionLoader.h"
#include "app/device/FakeDeviceDescriptionView.h"
#include "app/device/FakeKeyboardStoreOpener.h"
#include "app/link/KeyboardLink.h"
#include "app/macros/MacroType.h"
#include "app/store/ConfigStore.h"
#include "app/ui/ProfileBook.h"
#include "platform/hid/FakeHidBackend.h"
#include "platform/system/Clock.h"
#include "tests/kernel/FirmwareStandIn.h"
#include "tests/kernel/GuestCases.h"
#include "tests/kernel/KeyNodes.h"

namespace tessaro::kernel {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kUsageA = 4;
constexpr int kUsageB = 5;
constexpr int kUsageC = 6;
constexpr uint16_t kVirtualVendor = 0xDEED;
constexpr uint16_t kVirtualProduct = 0xFEED;

// The program, started as a user would, its stderr read here line by line.
class Program {
 public:
  Program(const std::string& path, const std::vector<std::string>& environment) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    std::vector<char*> argv = {const_cast<char*>(path.c_str()), nullptr};
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    err_ = fds[0];
  }
  ~Program() {
    Kill();
    if (err_ >= 0) close(err_);
  }

  bool Started() const { return pid_ > 0; }
  // Waits until a line of its stderr holds the text.
  bool WaitForLine(const std::string& text, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      if (output_.find(text) != std::string::npos) return true;
      pollfd poll_fd{err_, POLLIN, 0};
      if (poll(&poll_fd, 1, 100) <= 0) continue;
      char buffer[512];
      const ssize_t got = read(err_, buffer, sizeof buffer);
      if (got <= 0) return output_.find(text) != std::string::npos;
      output_.append(buffer, static_cast<size_t>(got));
    }
    return false;
  }
  const std::string& Output() const { return output_; }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int err_ = -1;
  std::string output_;
};

// A to B in the active profile of the store the program will open.
bool WriteStore(const std::string& user_data_folder, const std::string& model) {
  ConfigStore store;
  if (!store.Open(user_data_folder, model)) return false;
  ProfileBook(store).Reload();
  KeyAssignment row;
  row.profile = store.GetActiveProfile();
  row.key_code = 'A';
  row.macro_type = macro_type::kKey;
  row.macro_value = kUsageB;
  const bool saved = row.profile > 0 && store.SaveKeyAssignment(row) > 0;
  store.Close();
  return saved;
}

void Tap(FirmwareStandIn& keyboard, int usage) {
  keyboard.SendKeys({0, 0, static_cast<uint8_t>(usage), 0, 0, 0, 0, 0});
  std::this_thread::sleep_for(50ms);
  keyboard.SendKeys({0, 0, 0, 0, 0, 0, 0, 0});
}

int Run(const std::string& program_folder, const std::string& program) {
  GuestCases cases("program");
  platform::SteadyClock clock;
  KeyboardLink link(std::make_unique<platform::FakeHidBackend>(clock), clock);
  DeviceDescription description;
  FakeDeviceDescriptionView view;
  FakeKeyboardStoreOpener opener;
  DeviceDescriptionLoader loader(description, view, opener, link, program_folder);
  const std::vector<AcceptedMode> modes =
      loader.LoadDeviceDescription() ? link.AcceptedModes() : std::vector<AcceptedMode>{};
  if (modes.empty()) {
    cases.Report("starts", false, "config.xml in " + program_folder + " names no mode");
    return cases.ExitCode();
  }
  const auto vendor = static_cast<uint16_t>(modes[0].vendor_id);
  const auto product = static_cast<uint16_t>(modes[0].product_id);

  const std::string home = "/tmp/program-home";
  fs::create_directories(home + "/data");
  fs::create_directories(home + "/run");
  chmod((home + "/run").c_str(), 0700);
  const std::string user_data = home + "/data/" + description.software.name + " Files";
  if (!cases.Report("store", WriteStore(user_data, description.keyboard_name),
                    "A -> B written to the store of " + description.keyboard_name)) {
    return cases.ExitCode();
  }

  FirmwareStandIn keyboard(vendor, product);
  if (!keyboard.Start()) {
    cases.Report("starts", false, "the uhid keyboard was not bound");
    return cases.ExitCode();
  }
  std::vector<std::string> own;
  WaitFor([&] { return !(own = EventNodes(vendor, product)).empty(); }, 5s);

  Program tessaro(
      program,
      {"HOME=" + home, "XDG_DATA_HOME=" + home + "/data", "XDG_CONFIG_HOME=" + home + "/config",
       "XDG_RUNTIME_DIR=" + home + "/run", "TESSARO_DATA_DIR=" + program_folder,
       "LSAN_OPTIONS=suppressions=/tests/lsan.supp:fast_unwind_on_malloc=0", "PATH=/bin"});
  // The table is armed once detection found the keyboard and task 5 ran;
  // the clone appears when the keyboard is taken.
  std::vector<std::string> clones;
  const bool started =
      tessaro.Started() && tessaro.WaitForLine("1 keys assigned", 90s) &&
      WaitFor(
          [&] {
            clones.clear();
            for (const std::string& node : EventNodes(vendor, product)) {
              if (std::find(own.begin(), own.end(), node) == own.end()) clones.push_back(node);
            }
            return !clones.empty() && !EventNodes(kVirtualVendor, kVirtualProduct).empty();
          },
          10s);
  if (!cases.Report("starts", started,
                    "tessaro finds the keyboard, loads A -> B and takes the keyboard")) {
    cases.Note(tessaro.Output());
    return cases.ExitCode();
  }

  {
    KeyReader virtual_keys(EventNodes(kVirtualVendor, kVirtualProduct));
    KeyReader passed(clones);
    Tap(keyboard, kUsageA);
    const auto played = virtual_keys.Collect(2);
    const auto through = passed.Collect(0);
    cases.Report(
        "assigned_key", played == std::vector<KeyChange>{{KEY_B, 1}, {KEY_B, 0}} && through.empty(),
        "A gives " + Describe(played) + " on vhidev and " + Describe(through) + " on the clone");

    Tap(keyboard, kUsageC);
    const auto c_passed = passed.Collect(2);
    const auto c_played = virtual_keys.Collect(0);
    cases.Report(
        "pass_through",
        c_passed == std::vector<KeyChange>{{KEY_C, 1}, {KEY_C, 0}} && c_played.empty(),
        "C gives " + Describe(c_passed) + " on the clone and " + Describe(c_played) + " on vhidev");
  }

  tessaro.Kill();
  KeyReader readers(own);
  Tap(keyboard, kUsageA);
  const auto after = readers.Collect(2);
  cases.Report("killed", after == std::vector<KeyChange>{{KEY_A, 1}, {KEY_A, 0}},
               "after SIGKILL A gives " + Describe(after) + " to a reader of the keyboard");
  return cases.ExitCode();
}

}  // namespace
}  // namespace tessaro::kernel

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder with config.xml>\n", argv[0]);
    return 2;
  }
  const std::string program = (std::filesystem::path(argv[0]).parent_path() / "tessaro").string();
  return tessaro::kernel::Run(argv[1], program);
}
