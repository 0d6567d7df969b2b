#include "tests/kernel/KeyNodes.h"

#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace tessaro::kernel {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Describe(const std::vector<KeyChange>& changes) {
  if (changes.empty()) return "nothing";
  std::string text;
  for (const KeyChange& c : changes) {
    text += (text.empty() ? "" : ", ") + std::to_string(c.code) + (c.value ? " down" : " up");
  }
  return text;
}

std::string ReadLine(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::vector<std::string> EventNodes(uint16_t vendor_id, uint16_t product_id) {
  std::vector<std::string> nodes;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/sys/class/input", error)) {
    const std::string name = entry.path().filename();
    if (!name.starts_with("event")) continue;
    const fs::path id = entry.path() / "device" / "id";
    if (std::stoul("0" + ReadLine(id / "vendor"), nullptr, 16) == vendor_id &&
        std::stoul("0" + ReadLine(id / "product"), nullptr, 16) == product_id) {
      nodes.push_back("/dev/input/" + name);
    }
  }
  std::sort(nodes.begin(), nodes.end());
  return nodes;
}

KeyReader::KeyReader(const std::vector<std::string>& nodes) {
  for (const std::string& node : nodes) {
    const int fd = open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) fds_.push_back(fd);
  }
}

KeyReader::~KeyReader() {
  for (int fd : fds_) close(fd);
}

std::vector<KeyChange> KeyReader::Collect(size_t count, std::chrono::milliseconds grace) {
  std::vector<KeyChange> changes;
  auto end = std::chrono::steady_clock::now() + 5s;
  bool complete = false;
  while (std::chrono::steady_clock::now() < end) {
    if (!complete && changes.size() >= count) {
      complete = true;
      end = std::chrono::steady_clock::now() + grace;
    }
    for (int fd : fds_) {
      input_event event{};
      while (read(fd, &event, sizeof event) == static_cast<ssize_t>(sizeof event)) {
        if (event.type == EV_KEY && event.value != 2) changes.push_back({event.code, event.value});
      }
    }
    std::this_thread::sleep_for(10ms);
  }
  return changes;
}

}  // namespace tessaro::kernel
