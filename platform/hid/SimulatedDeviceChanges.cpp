#include "platform/hid/SimulatedDeviceChanges.h"

#include "platform/hid/HidIdentity.h"

namespace platform {

SimulatedDeviceChanges::SimulatedDeviceChanges(SimulatedPlug& plug, std::vector<int> models,
                                               ModelIds ids)
    : plug_(plug), ids_(std::move(ids)) {
  for (int model : models) plugged_[model] = true;
  plug_.Listen([this](bool plugged, int model) { Changed(plugged, model); });
}

SimulatedDeviceChanges::~SimulatedDeviceChanges() {
  // After this the plug's thread can no longer reach this object.
  plug_.Listen({});
}

void SimulatedDeviceChanges::Changed(bool plugged, int model) {
  const DeviceChange::Kind kind =
      plugged ? DeviceChange::Kind::kArrival : DeviceChange::Kind::kRemoval;
  for (auto& [keyboard, was_plugged] : plugged_) {
    // A keyboard without a device type follows the shared cable only.
    const bool pulled_here = model == SimulatedPlug::kEveryModel || model == keyboard;
    if (!pulled_here || was_plugged == plugged) continue;
    was_plugged = plugged;
    const std::optional<SimulatedKeyboard::Ids> ids = ids_ ? ids_(keyboard) : std::nullopt;
    // Without ids the keyboard was never listed, so nobody waits for news of it.
    if (!ids) continue;
    for (int number : {SimulatedKeyboard::kCommandInterface, SimulatedKeyboard::kStreamInterface}) {
      changes_.Push(
          DeviceChange{kind, HidIdentityText(ids->vendor_id, ids->product_id, number, false)});
    }
  }
}

}  // namespace platform
