#include "platform/hid/SimulatedKeyboards.h"

#include <algorithm>
#include <sstream>

namespace platform {

SimulatedKeyboards::SimulatedKeyboards(const std::vector<int>& device_types, ModelIds ids,
                                       const SimulationLog& log, const Clock& clock,
                                       SimulatedPlug* plug) {
  for (int type : device_types) {
    const std::string tag = type == kDefaultModel ? std::string() : std::to_string(type);
    keyboards_.push_back(std::make_unique<SimulatedKeyboard>(
        [ids, type] { return ids ? ids(type) : std::nullopt; }, log, clock, tag, plug, type));
  }
}

std::vector<int> SimulatedKeyboards::ModelsFromText(const std::optional<std::string>& text) {
  std::vector<int> types;
  std::istringstream entries(text.value_or(""));
  std::string entry;
  while (std::getline(entries, entry, ',')) {
    entry.erase(0, entry.find_first_not_of(" \t"));
    entry.erase(entry.find_last_not_of(" \t") + 1);
    if (entry.empty() || entry.size() > 6 ||
        !std::all_of(entry.begin(), entry.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    const int type = std::stoi(entry);
    if (type > 0 && std::find(types.begin(), types.end(), type) == types.end())
      types.push_back(type);
  }
  if (types.empty()) types.push_back(kDefaultModel);
  return types;
}

std::vector<int> SimulatedKeyboards::ModelsOf(const Environment& environment) {
  return ModelsFromText(environment.Get("TESSARO_SIMULATE_MODELS"));
}

std::vector<HidInterfaceInfo> SimulatedKeyboards::Enumerate() {
  std::vector<HidInterfaceInfo> found;
  for (const auto& keyboard : keyboards_) {
    std::vector<HidInterfaceInfo> own = keyboard->Enumerate();
    found.insert(found.end(), std::make_move_iterator(own.begin()),
                 std::make_move_iterator(own.end()));
  }
  return found;
}

std::unique_ptr<HidDevice> SimulatedKeyboards::Open(const std::string& path) {
  for (const auto& keyboard : keyboards_) {
    if (std::unique_ptr<HidDevice> device = keyboard->Open(path)) return device;
  }
  return nullptr;
}

}  // namespace platform
