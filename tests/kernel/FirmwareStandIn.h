#pragma once
// The keyboard's firmware, played by uhid devices with the ids of a served
// keyboard: a boot keyboard on interface 0 and the vendor collections on 2
// (commands) and 3 (stream), the interface number carried by HID_PHYS's
// "inputN". One thread per interface records what the host sends and answers
// its requests (the version query with version 1.2). Test code for the guest
// of the kernel tier only.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/kernel/UhidDevice.h"

namespace tessaro::kernel {

class FirmwareStandIn {
 public:
  using Bytes = std::vector<uint8_t>;
  static constexpr int kCommandInterface = 2;
  static constexpr int kStreamInterface = 3;

  struct Received {
    int interface_number = -1;
    UhidMessage::Kind kind = UhidMessage::Kind::kOther;
    Bytes bytes;
  };

  FirmwareStandIn(uint16_t vendor_id, uint16_t product_id);
  ~FirmwareStandIn();
  FirmwareStandIn(const FirmwareStandIn&) = delete;
  FirmwareStandIn& operator=(const FirmwareStandIn&) = delete;

  // Every interface was created and bound by a driver; serving starts.
  bool Start();

  // What arrived so far, once at least `count` reports are in. Output reports
  // reach the uhid side after the write returned, so they are waited for; a
  // short grace afterwards lets reports beyond the expected ones show.
  std::vector<Received> Take(size_t count);

  // A boot keyboard report on interface 0 (modifiers, reserved, six usages),
  // as if keys went down or up.
  bool SendKeys(const Bytes& report);

 private:
  struct Interface {
    int number;
    std::unique_ptr<UhidDevice> device;
  };

  void Serve(int number, UhidDevice& device);

  std::vector<Interface> devices_;
  std::vector<std::thread> threads_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Received> received_;
};

}  // namespace tessaro::kernel
