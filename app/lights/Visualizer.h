#pragma once
// The music light of first-generation keyboards: it reads the loopback sound
// as floats, analyses it every 15 ms and paints a 256 by 64 picture of the
// spectrum (foreground pattern) over a background pattern. The device worker
// samples the picture at the key positions.
//
// The frames run on the device worker, as it samples: KeepUp() runs the
// frames whose time came since the last sample, each with the sound that
// arrived for it, and paints only the last, the one the keys show. The
// worker streams every 33 ms or so, so a thread of the engine's own would
// wake twice as often only to paint pictures nobody reads, and on a machine
// where every wake-up costs tens of microseconds that was a third of the
// music light's price. The analysis and the decay still step every 15 ms.
//
// Threads: the device worker runs the frames and samples them; the swap and
// every read of the current picture happen under one lock, so a reader on
// any thread never sees half a frame. The light page sets the patterns and
// enables the engine from the UI thread; a frame takes the parameters once,
// so a change never paints with half of them and needs no pause.
#include <atomic>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "app/lights/BandAnalyzer.h"
#include "app/lights/LightPicture.h"
#include "app/lights/PatternLayer.h"
#include "platform/audio/LoopbackCapture.h"
#include "platform/system/Clock.h"

namespace tessaro {

// The parts of a music layer record the engine uses.
struct MusicPatterns {
  int foreground = 0;        // foremode
  int gain = 270;            // fore_amplitude
  int background = 0;        // backmode
  int background_level = 0;  // backb_right, percent
};

class Visualizer {
 public:
  static constexpr platform::Milliseconds kFramePeriod{15};
  // Frames caught up at once at most: after a longer gap (the worker busy
  // with a command) the bars go on from where they were rather than falling
  // through frames that no one will see.
  static constexpr int kMostFramesAtOnce = 4;
  static constexpr platform::Milliseconds kReopenInterval{2000};
  static constexpr int kForegroundLevel = 100;
  static constexpr int kHueStep = 5;
  static constexpr int kMaxPacketsPerFrame = 64;

  Visualizer(platform::LoopbackCapture& capture, platform::Clock& clock);
  ~Visualizer();
  Visualizer(const Visualizer&) = delete;
  Visualizer& operator=(const Visualizer&) = delete;

  // From now on KeepUp() runs frames while enabled. False when already started.
  bool Start();
  // Closes the capture; the device worker no longer calls KeepUp().
  void Stop();

  // The light page: on while a music mode is shown. The capture stays closed
  // while the engine is off, so an idle program does not keep the output busy.
  // The device worker opens and closes it at its next KeepUp().
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }
  // A music layer was loaded: new patterns and a fresh capture.
  void LoadLayer(const MusicPatterns& patterns);
  void SetPatterns(const MusicPatterns& patterns);
  // The cells the keys sample. Once known, a frame paints and composes only
  // those (about a hundred of the picture's sixteen thousand); the rest of
  // the picture is then not kept up to date. Empty: the whole picture.
  void SetSampledCells(std::vector<PictureCell> cells);

  // Device worker, before sampling: opens or closes the capture as the
  // engine is enabled or not, and runs the frames that came due since the
  // last call.
  void KeepUp();
  // One frame: decay, drain the capture, analyse, paint, compose, swap.
  void RunFrame() { RunFrames(1); }

  // Any thread: colours of the current picture at the cells.
  void SampleFrame(std::span<const PictureCell> cells, std::span<uint32_t> colors) const;
  LightPicture CurrentFrame() const;
  int HueAngle() const { return hue_angle_; }
  const BandAnalyzer& Analyzer() const { return analyzer_; }

 private:
  // Frames due at now (at most kMostFramesAtOnce); the next one is then
  // one period later.
  int FramesDue();
  // count frames' analysis, each with the sound that came for it, and the
  // last one's picture.
  void RunFrames(int count);
  void Paint(const MusicPatterns& patterns);
  // The hue of this frame's picture; the next frame's is a step further.
  int TakeHue();
  void KeepCaptureState();
  void Drain(float gain, int most_packets);

  platform::LoopbackCapture& capture_;
  platform::Clock& clock_;

  std::atomic<bool> started_{false};
  std::atomic<bool> enabled_{false};
  std::atomic<bool> reopen_{false};
  // Device worker: when the next frame is due; unset while none runs.
  std::optional<platform::Milliseconds> next_frame_;

  std::mutex patterns_mutex_;
  MusicPatterns patterns_;
  std::vector<PictureCell> sampled_;   // under patterns_mutex_
  std::vector<PictureCell> painting_;  // device worker: this frame's copy

  BandAnalyzer analyzer_;
  PatternLayer foreground_;
  PatternLayer background_;
  std::atomic<int> hue_angle_{0};
  platform::Milliseconds last_open_attempt_{-kReopenInterval};
  bool ever_tried_open_ = false;

  mutable std::mutex frame_mutex_;
  LightPicture frames_[2];
  int current_ = 0;
};

}  // namespace tessaro
