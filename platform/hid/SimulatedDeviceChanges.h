#pragma once
// The device changes of the simulated keyboards: pulling a keyboard's plug
// reports the removal of both its vendor interfaces, pushing it back their
// arrival, with the identity texts udev's hidraw nodes would give, so the
// program takes the same path as with a real cable. Pulling every cable at
// once reports each keyboard that was plugged in.
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/hid/DeviceChangeSource.h"
#include "platform/hid/FakeDeviceChangeSource.h"
#include "platform/hid/SimulatedKeyboard.h"
#include "platform/hid/SimulatedPlug.h"

namespace platform {

class SimulatedDeviceChanges final : public DeviceChangeSource {
 public:
  // The ids of a device type's keyboard, asked for at each change.
  using ModelIds = std::function<std::optional<SimulatedKeyboard::Ids>(int model)>;

  // Listens to `plug` until destroyed, for the keyboards of `models` (device
  // types, or SimulatedPlug::kEveryModel for a keyboard without one), all
  // plugged in now.
  SimulatedDeviceChanges(SimulatedPlug& plug, std::vector<int> models, ModelIds ids);
  ~SimulatedDeviceChanges() override;
  SimulatedDeviceChanges(const SimulatedDeviceChanges&) = delete;
  SimulatedDeviceChanges& operator=(const SimulatedDeviceChanges&) = delete;

  int Fd() const override { return changes_.Fd(); }
  std::vector<DeviceChange> TakeChanges() override { return changes_.TakeChanges(); }

 private:
  void Changed(bool plugged, int model);

  SimulatedPlug& plug_;
  ModelIds ids_;
  // Each keyboard's cable as last reported; only the plug's thread writes it.
  std::map<int, bool> plugged_;
  FakeDeviceChangeSource changes_;
};

}  // namespace platform
