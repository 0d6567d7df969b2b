#include "platform/input/InputFacilities.h"

#include "platform/input/EvdevBackend.h"
#include "platform/input/FakeInputBackend.h"
#include "platform/input/FakeVirtualHidDevice.h"
#include "platform/input/KeyFilter.h"
#include "platform/input/UhidDevice.h"
#include "platform/input/XInputKeySource.h"

namespace platform {

namespace {

// The name the program gives its uhid device (tessaro::UhidVHidev::kName).
constexpr const char* kVirtualKeyboardName = "vhidev";
// Where the simulated keyboard sits, as a USB keyboard's phys would say.
constexpr const char* kSimulatedPhys = "simulated-usb/input0";

}  // namespace

InputFacilities MakeInputFacilities(std::vector<UsbId> served) {
  InputFacilities facilities;
  facilities.diagnose = [] { return CheckKeyAccess("/dev", DeviceRulesFiles()); };
  facilities.backend = std::make_unique<EvdevBackend>();
  facilities.device = std::make_unique<UhidDevice>();
  auto filter = std::make_unique<KeyFilter>(*facilities.backend, std::move(served));
  facilities.strokes = std::make_unique<StrokeSources>(
      *filter,
      // The keyboard served now, which changes with the one plugged in.
      [backend = facilities.backend.get(), filter = filter.get()] {
        return KeyboardNodesReadable(*backend, filter->ServedKeyboards());
      },
      []() -> std::unique_ptr<StrokeSource> {
        // The program's own virtual keyboard plays macros; its keys are not the user's.
        return XInputKeySource::Open({}, {kVirtualKeyboardName});
      });
  facilities.filter = std::move(filter);
  return facilities;
}

InputFacilities MakeSimulatedInputFacilities(const Clock& clock, std::vector<UsbId> served,
                                             const SimulationLog& log, const std::string& keys_fifo,
                                             SimulatedPlug* plug,
                                             std::vector<TypedKeyboard> keyboards) {
  InputFacilities facilities;
  auto backend = std::make_unique<FakeInputBackend>();
  backend->ObservePassed(SimulatedTyping::PassLogger(log));
  if (keyboards.empty() && !served.empty())
    keyboards.push_back({SimulatedPlug::kEveryModel, served.front()});
  for (size_t i = 0; i < keyboards.size(); ++i) {
    // Each keyboard sits in its own USB port, as two plugged-in keyboards do.
    const std::string phys =
        i == 0 ? std::string(kSimulatedPhys) : "simulated-usb-" + std::to_string(i) + "/input0";
    const std::string node = backend->AddNode(keyboards[i].id, phys);
    if (i == 0) {
      facilities.typing = std::make_unique<SimulatedTyping>(*backend, node, log, keys_fifo, plug,
                                                            keyboards[i].model);
    } else {
      facilities.typing->AddKeyboard(keyboards[i].model, node);
    }
  }
  facilities.device = std::make_unique<FakeVirtualHidDevice>(clock, &log);
  facilities.filter = std::make_unique<KeyFilter>(*backend, served);
  // Nobody types on the simulated keyboard without its FIFO: its node then
  // counts as unreadable, and recording takes the X server's keys, as it
  // does beside a keyboard the user may not read.
  const bool typed = !keys_fifo.empty();
  facilities.strokes = std::make_unique<StrokeSources>(
      *facilities.filter, [typed] { return typed; },
      []() -> std::unique_ptr<StrokeSource> {
        return XInputKeySource::Open({}, {kVirtualKeyboardName});
      });
  facilities.backend = std::move(backend);
  return facilities;
}

}  // namespace platform
