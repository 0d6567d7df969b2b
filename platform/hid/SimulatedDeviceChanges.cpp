#include "platform/hid/SimulatedDeviceChanges.h"

#include "platform/hid/HidIdentity.h"

namespace platform {

SimulatedDeviceChanges::SimulatedDeviceChanges(SimulatedPlug& plug, SimulatedKeyboard::IdSource ids)
    : plug_(plug), ids_(std::move(ids)) {
  plug_.Listen([this](bool plugged) { Changed(plugged); });
}

SimulatedDeviceChanges::~SimulatedDeviceChanges() {
  // After this the plug's thread can no longer reach this object.
  plug_.Listen({});
}

void SimulatedDeviceChanges::Changed(bool plugged) {
  const std::optional<SimulatedKeyboard::Ids> ids = ids_ ? ids_() : std::nullopt;
  // Without ids the keyboard was never listed, so nobody waits for news of it.
  if (!ids) return;
  const DeviceChange::Kind kind =
      plugged ? DeviceChange::Kind::kArrival : DeviceChange::Kind::kRemoval;
  for (int number : {SimulatedKeyboard::kCommandInterface, SimulatedKeyboard::kStreamInterface}) {
    changes_.Push(
        DeviceChange{kind, HidIdentityText(ids->vendor_id, ids->product_id, number, false)});
  }
}

}  // namespace platform
