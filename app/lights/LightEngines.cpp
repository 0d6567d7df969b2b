#include "app/lights/LightEngines.h"

namespace tessaro {

LightEngines::LightEngines(Facilities facilities, KeyboardCommands& commands,
                           KeyPictureTarget& picture, platform::Clock& clock)
    : facilities_(std::move(facilities)),
      clock_(clock),
      sinks_(commands, state_),
      level_(*facilities_.level_audio, clock, state_, sinks_, &picture),
      music_(*facilities_.music_audio, clock),
      screen_(*facilities_.screen, clock, grid_),
      refresh_(state_, music_, grid_, picture, sinks_) {}

LightEngines::~LightEngines() {
  Stop();
}

void LightEngines::LoadLayout(const LightKeyLayout& layout, int device_type, int connection_mode) {
  state_.device_type = device_type;
  state_.connection_mode = connection_mode;
  refresh_.SetLayout(layout);
  has_keys_ = !refresh_.SampledCells().empty();
  music_.SetSampledCells(refresh_.SampledCells());
  screen_.SetUp(layout.columns, layout.rows);
  UpdateEnabled();
}

bool LightEngines::IdleTick() {
  frame_started_ms_ = clock_.Now().count();
  const bool streamed = refresh_.OnIdleTick();
  // After the frame: the level report is not paced, and the frame's first
  // report, sent without a wait after the worker's rest, still is not.
  level_.PollForWorker();
  return streamed;
}

std::optional<platform::Milliseconds> LightEngines::IdlePeriod() const {
  if (!refresh_.Active()) return std::nullopt;
  const platform::Milliseconds period(level_.PeriodMs());
  const platform::Milliseconds since(clock_.Now().count() - frame_started_ms_);
  // A tick that did not stream (a paused picture) or ran late waits a whole
  // period rather than none, so the worker never spins.
  if (since.count() < 0 || since >= period) return period;
  return period - since;
}

void LightEngines::ShowMode(bool page_shown, int config_func) {
  state_.page_shown = page_shown;
  state_.config_func = config_func;
  UpdateEnabled();
}

void LightEngines::SetMusicParameters(int source_option, float gain, int colour_index) {
  state_.music_source = source_option;
  state_.music_gain = gain;
  state_.music_colour = colour_index;
}

// The picture and the grid feed only the streamed colours of first-generation
// keyboards; for the others the picture runs no frames and the grid's thread
// stays idle.
void LightEngines::UpdateEnabled() {
  const bool streams = state_.StreamsColours();
  const bool music = streams && state_.ModeShown(LightPageState::kMusicRhythm);
  music_.SetEnabled(music);
  screen_.SetEnabled(streams && state_.ModeShown(LightPageState::kScreenSync));
  // The worker streams the music picture at the level's period.
  level_.SetPolledByWorker(music && has_keys_);
}

void LightEngines::Stop() {
  level_.Stop();
  music_.Stop();
  screen_.Stop();
}

}  // namespace tessaro
