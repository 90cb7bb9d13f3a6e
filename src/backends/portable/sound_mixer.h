#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "backends/portable/sound_samples.h"

namespace sea {

// A tune's samples as the mix needs them, looping: held whole, or decoded as it plays.
class TuneStream {
 public:
  virtual ~TuneStream() = default;
  // Back to the tune's first sample.
  virtual void rewind() = 0;
  // The next `count` samples, from the first again after the last; silence when it has none.
  virtual void read(std::int16_t* out, std::size_t count) = 0;
};

// A tune held whole as 16-bit samples.
class HeldTune final : public TuneStream {
 public:
  explicit HeldTune(Pcm16 samples = {}) : samples_(std::move(samples)) {}
  bool empty() const { return samples_.empty(); }
  void rewind() override { position_ = 0; }
  void read(std::int16_t* out, std::size_t count) override;

 private:
  Pcm16 samples_;
  std::size_t position_ = 0;
};

// Mixes sound effects, held as 16-bit samples, on a fixed number of channels with looping tunes
// into floats. Not thread-safe: the audio back-end holds its device lock around every call.
class SoundMixer {
 public:
  explicit SoundMixer(std::size_t channels = 16) : voices_(channels) {}

  // Starts a clip once on a free channel, or on the one that has played longest when all are
  // busy; whatever else plays goes on.
  void play(const Pcm16& clip);
  // The tunes heard from now on; a tune already heard keeps its place, a new one starts at its
  // beginning, and each loops.
  void setMusic(const std::vector<TuneStream*>& tunes);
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
  std::vector<Voice> voices_;
  std::vector<TuneStream*> tunes_;
  Pcm16 tuneBlock_;
  float musicGain_ = 1;
  float effectsGain_ = 1;
  unsigned long long plays_ = 0;
};

}  // namespace sea
