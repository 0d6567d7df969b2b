#include "app/lights/Visualizer.h"

#include "app/lights/FrameComposer.h"

namespace tessaro {

Visualizer::Visualizer(platform::LoopbackCapture& capture, platform::Clock& clock)
    : capture_(capture), clock_(clock) {}

Visualizer::~Visualizer() {
  Stop();
}

bool Visualizer::Start() {
  return !started_.exchange(true);
}

void Visualizer::Stop() {
  started_ = false;
  if (capture_.IsOpen()) capture_.Close();
}

void Visualizer::LoadLayer(const MusicPatterns& patterns) {
  SetPatterns(patterns);
  reopen_ = true;
}

void Visualizer::SetPatterns(const MusicPatterns& patterns) {
  std::lock_guard lock(patterns_mutex_);
  patterns_ = patterns;
}

void Visualizer::SetSampledCells(std::vector<PictureCell> cells) {
  std::lock_guard lock(patterns_mutex_);
  sampled_ = std::move(cells);
}

void Visualizer::KeepUp() {
  if (!started_) return;
  KeepCaptureState();
  if (!enabled_) {
    next_frame_.reset();
    return;
  }
  if (const int due = FramesDue(); due > 0) RunFrames(due);
}

int Visualizer::FramesDue() {
  const platform::Milliseconds now = clock_.Now();
  if (!next_frame_) next_frame_ = now;
  int due = 0;
  while (*next_frame_ <= now && due < kMostFramesAtOnce) {
    ++due;
    *next_frame_ += kFramePeriod;
  }
  if (*next_frame_ <= now) next_frame_ = now + kFramePeriod;
  return due;
}

// Open while enabled, closed while not; a capture that failed or whose output
// went away is tried again every two seconds.
void Visualizer::KeepCaptureState() {
  if (reopen_.exchange(false) && capture_.IsOpen()) capture_.Close();
  if (!enabled_) {
    if (capture_.IsOpen()) capture_.Close();
    ever_tried_open_ = false;
    return;
  }
  if (capture_.IsOpen()) return;
  const platform::Milliseconds now = clock_.Now();
  if (ever_tried_open_ && now - last_open_attempt_ < kReopenInterval) return;
  ever_tried_open_ = true;
  last_open_attempt_ = now;
  capture_.Open();
}

void Visualizer::Drain(float gain, int most_packets) {
  platform::AudioPacket packet;
  for (int i = 0; i < most_packets; ++i) {
    const platform::CaptureRead read = capture_.Read(packet);
    if (read == platform::CaptureRead::kDeviceGone) {
      capture_.Close();
      analyzer_.ForgetHistory();
      return;
    }
    if (read != platform::CaptureRead::kPacket) return;
    analyzer_.AddPacket(packet.float32, packet.frames, gain);
  }
}

// The sound comes in packets of about one frame: a frame caught up takes one,
// as it would have found one had it run on time, and the last takes the rest.
void Visualizer::RunFrames(int count) {
  MusicPatterns patterns;
  {
    std::lock_guard lock(patterns_mutex_);
    patterns = patterns_;
    painting_ = sampled_;
  }
  for (int frame = 1; frame <= count; ++frame) {
    const bool last = frame == count;
    analyzer_.Decay();
    Drain(static_cast<float>(patterns.gain), last ? kMaxPacketsPerFrame : 1);
    analyzer_.Analyse();
    if (!last) TakeHue();
  }
  Paint(patterns);
}

int Visualizer::TakeHue() {
  int hue = hue_angle_;
  if (hue >= 360) hue = 0;
  if (hue < 0) hue = 360;
  hue_angle_ = hue + kHueStep;
  return hue;
}

void Visualizer::Paint(const MusicPatterns& patterns) {
  const int hue = TakeHue();
  // Only the device worker changes current_, so it may read it without the lock.
  LightPicture& target = frames_[1 - current_];
  if (painting_.empty()) {
    background_.Paint(patterns.background, patterns.background_level, hue);
    foreground_.Paint(patterns.foreground, kForegroundLevel, hue);
    FrameComposer::Compose(analyzer_.Heights(), foreground_.Picture(), background_.Picture(),
                           target);
  } else {
    background_.PaintCells(patterns.background, patterns.background_level, hue, painting_);
    foreground_.PaintCells(patterns.foreground, kForegroundLevel, hue, painting_);
    FrameComposer::ComposeCells(analyzer_.Heights(), foreground_.Picture(), background_.Picture(),
                                painting_, target);
  }
  std::lock_guard lock(frame_mutex_);
  current_ = 1 - current_;
}

void Visualizer::SampleFrame(std::span<const PictureCell> cells, std::span<uint32_t> colors) const {
  std::lock_guard lock(frame_mutex_);
  const LightPicture& frame = frames_[current_];
  for (size_t i = 0; i < cells.size() && i < colors.size(); ++i) {
    colors[i] = frame.At(cells[i].column, cells[i].row);
  }
}

LightPicture Visualizer::CurrentFrame() const {
  std::lock_guard lock(frame_mutex_);
  return frames_[current_];
}

}  // namespace tessaro
