#pragma once
// The input facility's objects for one run, real or simulated
// (TESSARO_SIMULATE with "input"): the virtual device and the key filter.
// Simulated, no device node is touched: the real filter runs on an in-memory
// keyboard that a script types on, and the virtual device is a fake; both
// write what reaches the system to the simulation's log. The keystroke
// sources of recording and key capture: the filter, or the X server's raw key
// events when the keyboard's nodes cannot be read.
#include <functional>
#include <memory>
#include <vector>

#include "platform/hid/SimulatedPlug.h"
#include "platform/input/EventNode.h"
#include "platform/input/FilterDevice.h"
#include "platform/input/KeyAccess.h"
#include "platform/input/SimulatedTyping.h"
#include "platform/input/StrokeSources.h"
#include "platform/input/VirtualHidDevice.h"
#include "platform/system/Clock.h"
#include "platform/system/SimulationLog.h"

namespace platform {

struct InputFacilities {
  std::unique_ptr<InputBackend> backend;  // an in-memory one when simulated
  std::unique_ptr<VirtualHidDevice> device;
  std::unique_ptr<FilterDevice> filter;     // uses backend; destroyed before it
  std::unique_ptr<StrokeSources> strokes;   // uses filter and backend
  std::unique_ptr<SimulatedTyping> typing;  // simulated only; uses backend
  // Looks at the system for why the virtual device can not be made.
  std::function<KeyAccessProblem()> diagnose = [] { return KeyAccessProblem{}; };
};

// The served keyboards are those of the accepted modes of config.xml.
InputFacilities MakeInputFacilities(std::vector<UsbId> served);

// A simulated keyboard to type on: its device type and its ids.
struct TypedKeyboard {
  int model = SimulatedPlug::kEveryModel;
  UsbId id;
};

// The simulated keyboards are `keyboards`, the first one typed on at first;
// without any, one with the first served ids. `keys_fifo` (may be empty) is
// where a script types on them. Without it recording takes the X server's
// keys. The FIFO's plug lines go to `plug` (none: they are refused).
InputFacilities MakeSimulatedInputFacilities(const Clock& clock, std::vector<UsbId> served,
                                             const SimulationLog& log, const std::string& keys_fifo,
                                             SimulatedPlug* plug = nullptr,
                                             std::vector<TypedKeyboard> keyboards = {});

}  // namespace platform
