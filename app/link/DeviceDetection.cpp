#include "app/link/DeviceDetection.h"

#include <algorithm>

namespace tessaro {

DetectionResult DetectDevices(KeyboardLink& link) {
  link.CloseAll();
  link.SelectDeviceType(0);  // so that every interface is collected
  link.OpenAll();

  DetectionResult result;
  const std::vector<AcceptedMode> modes = link.AcceptedModes();
  result.connected.assign(modes.size(), false);
  for (size_t i = 0; i < modes.size(); ++i) {
    const AcceptedMode& mode = modes[i];
    if (link.FindInterface(mode.vendor_id, mode.product_id, mode.product_name, mode.mode_value) <
        0) {
      continue;
    }
    result.opened = true;
    result.connected[i] = true;
    result.connected_types.push_back(mode.device_type);
  }
  std::vector<LinkedInterfaceInfo> listed;
  result.present = link.CollectInterfaces(listed);
  return result;
}

bool IsConnected(const DetectionResult& found, int device_type) {
  return std::find(found.connected_types.begin(), found.connected_types.end(), device_type) !=
         found.connected_types.end();
}

int ServedDeviceType(int current, const DetectionResult& found, const std::vector<int>& models) {
  if (IsConnected(found, current)) return current;
  for (int type : models) {
    if (IsConnected(found, type)) return type;
  }
  return current;
}

int SelectCommandFamily(KeyboardLink& link, int device_type) {
  link.SelectDeviceType(device_type);
  return link.GetConnectionMode();
}

}  // namespace tessaro
