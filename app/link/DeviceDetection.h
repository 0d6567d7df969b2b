#pragma once
// Device detection on the keyboard link, run by the device worker for the
// detection tasks: the link is closed, reset and opened again, and every
// accepted mode is looked up. The main window shows the result (device list,
// tabs, status).
#include <vector>

#include "app/link/KeyboardLink.h"

namespace tessaro {

struct DetectionResult {
  bool present = false;              // the enumeration found an interface of a served keyboard
  bool opened = false;               // some mode's interface was found
  std::vector<bool> connected;       // per accepted mode, in registration order
  std::vector<int> connected_types;  // device type of each connected mode, in order
};

DetectionResult DetectDevices(KeyboardLink& link);

// Whether a mode of the device type was found.
bool IsConnected(const DetectionResult& found, int device_type);

// The model to serve after a detection: the one served now while it is
// connected, else the first connected one in the order of `models` (the
// device list's), else, with nothing connected, the one served now, whose
// layout stays loaded.
int ServedDeviceType(int current, const DetectionResult& found, const std::vector<int>& models);

// The page update's part of the link: commands go to the served model's
// interfaces, and the connection mode of the keyboard is read back (-1 when
// that model is not connected).
int SelectCommandFamily(KeyboardLink& link, int device_type);

}  // namespace tessaro
