#pragma once
// A keyboard that exists only in memory, for --simulate and end-to-end tests:
// its command collection on interface 2, its stream collection on interface 3
// (both usage page 0xFF01, usage 1), firmware version 0x0102. Every report it
// receives is written, with a time stamp, to the simulation's log; a report
// that does not get through (its plug pulled, or a failure asked for) is
// logged as "LOST MI_xx/<kind>". Both keyboard generations look alike from
// here; when several are simulated at once (SimulatedKeyboards) each but the
// default one carries a tag, which names its paths ("sim:<tag>:hidraw3") and
// its log lines ("MI_03:<tag>").
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/hid/HidBackend.h"
#include "platform/hid/HidReportRecord.h"
#include "platform/hid/SimulatedPlug.h"
#include "platform/system/Clock.h"
#include "platform/system/SimulationLog.h"

namespace platform {

class SimulatedKeyboard final : public HidBackend {
 public:
  static constexpr uint16_t kFirmwareVersion = 0x0102;
  static constexpr int kCommandInterface = 2;
  static constexpr int kStreamInterface = 3;
  static constexpr uint16_t kVendorUsagePage = 0xFF01;
  static constexpr uint16_t kVendorUsage = 0x0001;

  struct Ids {
    uint16_t vendor_id = 0;
    uint16_t product_id = 0;
  };
  // The ids are asked for at each enumeration, because they come from the
  // device description, which may load after the backend is made; while there
  // are none the keyboard is not plugged in.
  using IdSource = std::function<std::optional<Ids>()>;

  // Without a plug the keyboard is always plugged in and never fails; with
  // one it follows the cable of its device type `model` (SimulatedPlug).
  SimulatedKeyboard(IdSource ids, const SimulationLog& log, const Clock& clock,
                    std::string tag = {}, SimulatedPlug* plug = nullptr,
                    int model = SimulatedPlug::kEveryModel);

  std::vector<HidInterfaceInfo> Enumerate() override;
  std::unique_ptr<HidDevice> Open(const std::string& path) override;

  // "sim:hidraw2" and "sim:hidraw3", or with a tag "sim:<tag>:hidraw2"...
  std::string PathOf(int interface_number) const;

 private:
  class Device;
  // Called by the devices, under the mutex.
  // -1 when the report does not get through, else its size.
  int Received(HidReportRecord::Kind kind, int interface_number, std::span<const uint8_t> bytes);
  int Answer(int interface_number, std::span<uint8_t> buffer);
  void Log(const HidReportRecord& record);

  IdSource ids_;
  const SimulationLog& log_;
  const Clock& clock_;
  const std::string tag_;
  SimulatedPlug* plug_;
  const int model_;
  std::mutex mutex_;
  bool version_asked_ = false;
};

}  // namespace platform
