#include "platform/audio/LoopbackCaptureFactory.h"

#include <sys/stat.h>

#include <string_view>

#include "platform/audio/PulseLoopbackCapture.h"
#include "platform/audio/SimulatedLoopbackCapture.h"
#include "platform/system/SimulatedFacilities.h"

namespace platform {

std::unique_ptr<LoopbackCapture> MakeLoopbackCapture(SampleForm form,
                                                     const Environment& environment, Clock& clock,
                                                     int fragment_ms) {
  if (SimulatesFacility(environment.Get("TESSARO_SIMULATE"), "audio")) {
    return std::make_unique<SimulatedLoopbackCapture>(form, clock);
  }
  return std::make_unique<PulseLoopbackCapture>(form, "Tessaro", fragment_ms);
}

bool SoundServerPresent(const Environment& environment) {
  auto socket_at = [](const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
  };
  if (const std::optional<std::string> server = environment.Get("PULSE_SERVER");
      server && !server->empty()) {
    // A unix socket can be looked at; any other address is taken as given.
    constexpr std::string_view kUnix = "unix:";
    if (server->starts_with(kUnix)) return socket_at(server->substr(kUnix.size()));
    if (server->front() == '/') return socket_at(*server);
    return true;
  }
  if (const std::optional<std::string> runtime = environment.Get("PULSE_RUNTIME_PATH");
      runtime && !runtime->empty()) {
    return socket_at(*runtime + "/native");
  }
  const std::optional<std::string> folder = environment.Get("XDG_RUNTIME_DIR");
  return folder && !folder->empty() && socket_at(*folder + "/pulse/native");
}

}  // namespace platform
