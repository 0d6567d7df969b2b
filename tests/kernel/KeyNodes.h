#pragma once
// Reading what keyboards send through the kernel's event nodes, for the guest
// programs of the kernel tier: the nodes of a device by its ids and the key
// changes that arrive on them. Test code for the guest only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace tessaro::kernel {

struct KeyChange {
  int code = 0;
  int value = 0;
  bool operator==(const KeyChange&) const = default;
};

// "30 down, 30 up", or "nothing".
std::string Describe(const std::vector<KeyChange>& changes);

// The first line of a file; empty when it cannot be read.
std::string ReadLine(const std::filesystem::path& path);

// "/dev/input/eventN" of every input device with these ids, sorted.
std::vector<std::string> EventNodes(uint16_t vendor_id, uint16_t product_id);

template <typename Predicate>
bool WaitFor(Predicate ready, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Reads the key changes of event nodes (auto-repeat left out).
class KeyReader {
 public:
  explicit KeyReader(const std::vector<std::string>& nodes);
  ~KeyReader();
  KeyReader(const KeyReader&) = delete;
  KeyReader& operator=(const KeyReader&) = delete;

  size_t Nodes() const { return fds_.size(); }

  // The key changes that arrive until `count` are in (at most 5 s: events
  // reach the nodes through other threads of an emulated machine), and any
  // that follow within the grace.
  std::vector<KeyChange> Collect(size_t count,
                                 std::chrono::milliseconds grace = std::chrono::milliseconds(200));

 private:
  std::vector<int> fds_;
};

}  // namespace tessaro::kernel
