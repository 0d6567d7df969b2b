#pragma once
// The simulated keyboards of --simulate, one per device type that
// TESSARO_SIMULATE_MODELS lists ("201,101"; 201 when it is unset or names
// none), all plugged in at once. Each takes the ids of its model's first
// connection mode, asked for at every enumeration as a single keyboard does;
// a model without ids is not plugged in. The default type keeps the plain
// paths and log lines, the others are tagged with their device type.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/hid/SimulatedKeyboard.h"
#include "platform/system/Environment.h"

namespace platform {

class SimulatedKeyboards final : public HidBackend {
 public:
  static constexpr int kDefaultModel = 201;

  // The ids of a device type's keyboard, while it is plugged in.
  using ModelIds = std::function<std::optional<SimulatedKeyboard::Ids>(int device_type)>;

  // One plug for all of them: "unplug" on the key FIFO pulls every cable,
  // "unplug 101" the type 101 keyboard's only.
  SimulatedKeyboards(const std::vector<int>& device_types, ModelIds ids, const SimulationLog& log,
                     const Clock& clock, SimulatedPlug* plug = nullptr);

  // The device types a TESSARO_SIMULATE_MODELS value lists, in its order,
  // each once; entries that are not positive decimal numbers are skipped.
  static std::vector<int> ModelsFromText(const std::optional<std::string>& text);
  // Those the process's TESSARO_SIMULATE_MODELS lists.
  static std::vector<int> ModelsOf(const Environment& environment);

  std::vector<HidInterfaceInfo> Enumerate() override;
  std::unique_ptr<HidDevice> Open(const std::string& path) override;

 private:
  std::vector<std::unique_ptr<SimulatedKeyboard>> keyboards_;
};

}  // namespace platform
