#include "tests/kernel/FirmwareStandIn.h"

#include <string>
#include <utility>

namespace tessaro::kernel {
namespace {

using namespace std::chrono_literals;
using Kind = UhidMessage::Kind;

// What the stand-in firmware answers to the version query: version 1.2.
const FirmwareStandIn::Bytes kVersionAnswer = {0x07, 0x01, 0x02, 0, 0, 0, 0, 0};

}  // namespace

FirmwareStandIn::FirmwareStandIn(uint16_t vendor_id, uint16_t product_id) {
  const struct {
    int number;
    Bytes descriptor;
  } interfaces[] = {{0, BootKeyboardDescriptor()},
                    {kCommandInterface, VendorCollectionDescriptor()},
                    {kStreamInterface, VendorCollectionDescriptor()}};
  for (const auto& i : interfaces) {
    const std::string phys = "usb-0000:00:14.0-4/input" + std::to_string(i.number);
    devices_.push_back(
        {i.number,
         std::make_unique<UhidDevice>(
             UhidIdentity{"Tessaro test keyboard", phys, vendor_id, product_id}, i.descriptor)});
  }
}

FirmwareStandIn::~FirmwareStandIn() {
  stop_ = true;
  for (std::thread& t : threads_) t.join();
}

bool FirmwareStandIn::Start() {
  for (auto& d : devices_) {
    if (!d.device->Valid() || !d.device->WaitStarted(5s)) return false;
  }
  for (auto& d : devices_) threads_.emplace_back([this, &d] { Serve(d.number, *d.device); });
  return true;
}

std::vector<FirmwareStandIn::Received> FirmwareStandIn::Take(size_t count) {
  std::unique_lock lock(mutex_);
  arrived_.wait_for(lock, 3s, [&] { return received_.size() >= count; });
  arrived_.wait_for(lock, 100ms, [&] { return received_.size() > count; });
  return std::exchange(received_, {});
}

bool FirmwareStandIn::SendKeys(const Bytes& report) {
  return devices_.front().device->SendInput(report);
}

void FirmwareStandIn::Serve(int number, UhidDevice& device) {
  while (!stop_) {
    auto message = device.Read(50ms);
    if (!message) continue;
    if (message->kind == Kind::kSetReport) device.ReplySetReport(message->request_id, true);
    // Only the version report can be read back; any other id is refused.
    if (message->kind == Kind::kGetReport) {
      if (message->report_number == kVersionAnswer[0]) {
        device.ReplyGetReport(message->request_id, kVersionAnswer);
      } else {
        device.RefuseGetReport(message->request_id);
      }
    }
    if (message->kind != Kind::kOutput && message->kind != Kind::kSetReport &&
        message->kind != Kind::kGetReport) {
      continue;
    }
    std::lock_guard lock(mutex_);
    received_.push_back({number, message->kind, std::move(message->bytes)});
    arrived_.notify_all();
  }
}

}  // namespace tessaro::kernel
