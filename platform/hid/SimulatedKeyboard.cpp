#include "platform/hid/SimulatedKeyboard.h"

#include <cstdio>

namespace platform {
namespace {

constexpr uint8_t kFeatureReportId = 0x07;
constexpr uint8_t kVersionQuery = 0xFD;

const char* KindName(HidReportRecord::Kind kind) {
  switch (kind) {
    case HidReportRecord::Kind::kOutput:
      return "output";
    case HidReportRecord::Kind::kFeatureSet:
      return "feature";
    case HidReportRecord::Kind::kFeatureGet:
      return "feature-read";
  }
  return "?";
}

}  // namespace

class SimulatedKeyboard::Device final : public HidDevice {
 public:
  Device(SimulatedKeyboard& keyboard, int interface_number)
      : keyboard_(keyboard), interface_number_(interface_number) {}

  int Write(std::span<const uint8_t> report) override {
    return keyboard_.Received(HidReportRecord::Kind::kOutput, interface_number_, report);
  }
  int SendFeature(std::span<const uint8_t> report) override {
    return keyboard_.Received(HidReportRecord::Kind::kFeatureSet, interface_number_, report);
  }
  int GetFeature(std::span<uint8_t> buffer) override {
    return keyboard_.Answer(interface_number_, buffer);
  }

 private:
  SimulatedKeyboard& keyboard_;
  int interface_number_;
};

SimulatedKeyboard::SimulatedKeyboard(IdSource ids, const SimulationLog& log, const Clock& clock,
                                     std::string tag, SimulatedPlug* plug, int model)
    : ids_(std::move(ids)),
      log_(log),
      clock_(clock),
      tag_(std::move(tag)),
      plug_(plug),
      model_(model) {}

std::string SimulatedKeyboard::PathOf(int interface_number) const {
  const std::string prefix = tag_.empty() ? "sim:" : "sim:" + tag_ + ":";
  return prefix + "hidraw" + std::to_string(interface_number);
}

std::vector<HidInterfaceInfo> SimulatedKeyboard::Enumerate() {
  const std::optional<Ids> ids = ids_ ? ids_() : std::nullopt;
  if (!ids || (plug_ && !plug_->Plugged(model_))) return {};
  std::vector<HidInterfaceInfo> found;
  for (int number : {kCommandInterface, kStreamInterface}) {
    HidInterfaceInfo info;
    info.path = PathOf(number);
    info.vendor_id = ids->vendor_id;
    info.product_id = ids->product_id;
    info.collections.push_back({kVendorUsagePage, kVendorUsage});
    info.interface_number = number;
    found.push_back(std::move(info));
  }
  return found;
}

std::unique_ptr<HidDevice> SimulatedKeyboard::Open(const std::string& path) {
  for (int number : {kCommandInterface, kStreamInterface}) {
    if (path == PathOf(number)) return std::make_unique<Device>(*this, number);
  }
  return nullptr;
}

int SimulatedKeyboard::Received(HidReportRecord::Kind kind, int interface_number,
                                std::span<const uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  if (plug_ && plug_->SendFails(model_)) {
    if (log_.Enabled()) {
      char head[32];
      std::snprintf(head, sizeof head, "LOST MI_%02X/%s", static_cast<unsigned>(interface_number),
                    KindName(kind));
      log_.Write(clock_.Now(), head + SimulationLog::Hex(bytes.data(), bytes.size()));
    }
    return -1;
  }
  if (kind == HidReportRecord::Kind::kFeatureSet && bytes.size() >= 2 &&
      bytes[0] == kFeatureReportId) {
    version_asked_ = bytes[1] == kVersionQuery;
  }
  Log(HidReportRecord{kind, interface_number, {bytes.begin(), bytes.end()}, clock_.Now(), true});
  return static_cast<int>(bytes.size());
}

// The firmware answers the version query on its next feature read: report id,
// then the version high byte first.
int SimulatedKeyboard::Answer(int interface_number, std::span<uint8_t> buffer) {
  std::lock_guard lock(mutex_);
  // A removed node answers nothing.
  if (buffer.empty() || (plug_ && !plug_->Plugged(model_))) return -1;
  const uint8_t id = buffer[0];
  std::fill(buffer.begin(), buffer.end(), uint8_t{0});
  buffer[0] = id;
  if (id == kFeatureReportId && version_asked_ && buffer.size() >= 3) {
    buffer[1] = static_cast<uint8_t>(kFirmwareVersion >> 8);
    buffer[2] = static_cast<uint8_t>(kFirmwareVersion & 0xFF);
  }
  Log(HidReportRecord{HidReportRecord::Kind::kFeatureGet,
                      interface_number,
                      {buffer.begin(), buffer.end()},
                      clock_.Now(),
                      true});
  return static_cast<int>(buffer.size());
}

// One line per report: interface, kind, the bytes in hex.
void SimulatedKeyboard::Log(const HidReportRecord& record) {
  if (!log_.Enabled()) return;
  char head[64];
  std::snprintf(head, sizeof head, "MI_%02X%s%s %s", static_cast<unsigned>(record.interface_number),
                tag_.empty() ? "" : ":", tag_.c_str(), KindName(record.kind));
  log_.Write(record.time, head + SimulationLog::Hex(record.bytes.data(), record.bytes.size()));
}

}  // namespace platform
