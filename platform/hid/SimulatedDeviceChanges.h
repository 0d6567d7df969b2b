#pragma once
// The device changes of the simulated keyboard: pulling its plug reports the
// removal of both its vendor interfaces, pushing it back their arrival, with
// the identity texts udev's hidraw nodes would give, so the program takes the
// same path as with a real cable.
#include "platform/hid/DeviceChangeSource.h"
#include "platform/hid/FakeDeviceChangeSource.h"
#include "platform/hid/SimulatedKeyboard.h"
#include "platform/hid/SimulatedPlug.h"

namespace platform {

class SimulatedDeviceChanges final : public DeviceChangeSource {
 public:
  // Listens to `plug` until destroyed; `ids` as the simulated keyboard's.
  SimulatedDeviceChanges(SimulatedPlug& plug, SimulatedKeyboard::IdSource ids);
  ~SimulatedDeviceChanges() override;
  SimulatedDeviceChanges(const SimulatedDeviceChanges&) = delete;
  SimulatedDeviceChanges& operator=(const SimulatedDeviceChanges&) = delete;

  int Fd() const override { return changes_.Fd(); }
  std::vector<DeviceChange> TakeChanges() override { return changes_.TakeChanges(); }

 private:
  void Changed(bool plugged);

  SimulatedPlug& plug_;
  SimulatedKeyboard::IdSource ids_;
  FakeDeviceChangeSource changes_;
};

}  // namespace platform
