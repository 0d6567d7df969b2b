#pragma once
// The served keyboard of --simulate, typed on by a script: one event node of
// a FakeInputBackend, fed from the FIFO named by TESSARO_SIM_KEYS. Each key
// goes where the kernel would send it: to the key filter while the filter
// holds the keyboard grabbed, otherwise straight to the system, which the
// simulation's log records as "PASS down NAME" / "PASS up NAME". Keys the
// filter passes through its clone are logged the same way (PassLogger).
// The FIFO's plug lines ("unplug", "plug", "fail N") go to the simulated
// keyboard's plug and are logged as "PLUG <line>"; pulling the plug lets go
// of the keys held, as the kernel does when a keyboard goes, and keys typed
// while it is out reach nobody. Several keyboards may be typed on, one at a
// time: the line "on T" makes the keyboard of device type T the one typed on
// (the first one added is typed on at first).
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "platform/hid/SimulatedPlug.h"
#include "platform/input/FakeInputBackend.h"
#include "platform/input/KeyLineFeed.h"
#include "platform/system/SimulationLog.h"

namespace platform {

class SimulatedTyping {
 public:
  // Keys go to `node` of `backend`; reads the FIFO when `fifo_path` is not
  // empty. Stops reading before it is destroyed. Without a plug the plug
  // lines are refused.
  SimulatedTyping(FakeInputBackend& backend, std::string node, const SimulationLog& log,
                  const std::string& fifo_path, SimulatedPlug* plug = nullptr,
                  int model = SimulatedPlug::kEveryModel);
  // Another keyboard, of device type `model`, that "on <model>" types on.
  void AddKeyboard(int model, std::string node);

  // A key of the keyboard goes down or up (the FIFO's lines end here).
  void Key(const KeyLineFeed::Event& event);
  // A plug line's words: false when the line is none.
  bool PlugLine(std::span<const std::string_view> words, std::string& error);

  // What the backend's clones pass on, as the log's PASS lines; it holds
  // nothing but the log, which must outlive the backend.
  static FakeInputBackend::PassObserver PassLogger(const SimulationLog& log);

 private:
  void KeyLocked(uint16_t code, bool down);
  // "on T": false when the line is none.
  bool TypeOnLine(std::span<const std::string_view> words, std::string& error);

  FakeInputBackend& backend_;
  std::map<int, std::string> nodes_;  // by device type
  int model_;                         // the keyboard typed on
  const SimulationLog& log_;
  SimulatedPlug* plug_;
  std::mutex mutex_;
  std::set<uint16_t> down_;
  std::unique_ptr<KeyLineFeed> feed_;  // last: stops before the rest goes
};

}  // namespace platform
