#pragma once

#include <vector>

#include "backends/portable/sound_samples.h"

namespace sea {

// Mixes sound effects on a fixed number of channels with looping tunes, held as 16-bit samples,
// into floats. Not thread-safe: the audio back-end holds its device lock around every call.
class SoundMixer {
 public:
  explicit SoundMixer(std::size_t channels = 16) : voices_(channels) {}

  // Starts a clip once on a free channel, or on the one that has played longest when all are
  // busy; whatever else plays goes on.
  void play(const Pcm16& clip);
  // The tunes heard from now on; a tune already heard keeps its place, a new one starts at its
  // beginning, and each loops.
  void setMusic(const std::vector<const Pcm16*>& tunes);
  void setMusicGain(float gain) { musicGain_ = gain; }
  void setEffectsGain(float gain) { effectsGain_ = gain; }
  // Adds `frames` samples of the mix to `out`, on the scale of -1 to 1.
  void mix(float* out, std::size_t frames);

  std::size_t busyChannels() const;

 private:
  struct Voice {
    const Pcm16* clip = nullptr;
    std::size_t position = 0;
    unsigned long long started = 0;
  };
  struct Tune {
    const Pcm16* samples;
    std::size_t position = 0;
  };

  std::vector<Voice> voices_;
  std::vector<Tune> tunes_;
  float musicGain_ = 1;
  float effectsGain_ = 1;
  unsigned long long plays_ = 0;
};

}  // namespace sea
