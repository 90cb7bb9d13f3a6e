#pragma once

#include <vector>

#include "backends/portable/synth.h"

namespace sea {

// Mixes sound effects on a fixed number of channels with looping tunes. Not thread-safe: the
// audio back-end holds its device lock around every call.
class SoundMixer {
 public:
  explicit SoundMixer(std::size_t channels = 16) : voices_(channels) {}

  // Starts a clip once on a free channel, or on the one that has played longest when all are
  // busy; whatever else plays goes on.
  void play(const Samples& clip);
  // The tunes heard from now on; a tune already heard keeps its place, a new one starts at its
  // beginning, and each loops.
  void setMusic(const std::vector<const Samples*>& tunes);
  void setMusicGain(float gain) { musicGain_ = gain; }
  // Adds `frames` samples of the mix to `out`.
  void mix(float* out, std::size_t frames);

  std::size_t busyChannels() const;

 private:
  struct Voice {
    const Samples* clip = nullptr;
    std::size_t position = 0;
    unsigned long long started = 0;
  };
  struct Tune {
    const Samples* samples;
    std::size_t position = 0;
  };

  std::vector<Voice> voices_;
  std::vector<Tune> tunes_;
  float musicGain_ = 1;
  unsigned long long plays_ = 0;
};

}  // namespace sea
