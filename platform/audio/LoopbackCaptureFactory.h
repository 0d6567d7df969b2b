#pragma once
// The loopback capture chosen at start: PulseAudio, or the simulated beat when
// TESSARO_SIMULATE fakes "audio".
#include <memory>

#include "platform/audio/LoopbackCapture.h"
#include "platform/system/Clock.h"
#include "platform/system/Environment.h"

namespace platform {

std::unique_ptr<LoopbackCapture> MakeLoopbackCapture(SampleForm form,
                                                     const Environment& environment, Clock& clock,
                                                     int fragment_ms = kDefaultFragmentMs);

// Whether a PulseAudio server (PipeWire's included) listens where libpulse
// would look: PULSE_SERVER, else the "native" socket in PULSE_RUNTIME_PATH or
// XDG_RUNTIME_DIR/pulse. Only looks, so no server is spawned by asking.
bool SoundServerPresent(const Environment& environment);

}  // namespace platform
