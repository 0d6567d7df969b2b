#include "app/link/DeviceDetection.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

// Which model is served after a detection, with the device list ordered
// second generation (201) first, then the first generation (101).
TEST(DeviceDetection, ServesTheConnectedModelKeepingTheOneServedWhileItStays) {
  const std::vector<int> models = {201, 101};
  const struct {
    const char* what;
    int current;
    std::vector<int> connected;
    int served;
  } cases[] = {
      {"nothing connected keeps the layout", 201, {}, 201},
      {"the served model alone", 201, {201}, 201},
      {"the other model plugged in alone", 201, {101}, 101},
      {"both at start: the list's order", 101, {201, 101}, 101},
      {"both, the first of the list not served", 0, {101, 201}, 201},
      {"unplugging the served one", 101, {201}, 201},
      {"a wired and a wireless mode of one model", 201, {201, 201}, 201},
      {"a model missing from the list", 201, {305}, 201},
  };
  for (const auto& c : cases) {
    DetectionResult found;
    found.connected_types = c.connected;
    EXPECT_EQ(ServedDeviceType(c.current, found, models), c.served) << c.what;
  }
}

}  // namespace
}  // namespace tessaro
