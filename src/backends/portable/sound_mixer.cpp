/*
 * Sums playing clips and looping tunes into the caller's float buffer. Voices and the tune list
 * hold bare pointers, so clips and tunes must outlive their playing. The sum is not clamped here
 * and can pass full scale.
 */
#include "backends/portable/sound_mixer.h"

#include <algorithm>

namespace sea {

void HeldTune::read(std::int16_t* out, std::size_t count) {
  if (samples_.empty()) {
    std::fill_n(out, count, std::int16_t{0});
    return;
  }
  // Copies up to the end, then wraps: with 5 samples, position 3 and count 4, it copies 2, returns
  // to 0, copies 2 more and stops at position 2.
  while (count > 0) {
    std::size_t n = std::min(count, samples_.size() - position_);
    out = std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(position_), n, out);
    count -= n;
    position_ = (position_ + n) % samples_.size();
  }
}

void SoundMixer::play(const Pcm16& clip) {
  if (clip.empty() || voices_.empty()) return;
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.clip; });
  if (free == voices_.end()) {
    free = std::min_element(voices_.begin(), voices_.end(),
                            [](const Voice& a, const Voice& b) { return a.started < b.started; });
  }
  *free = {&clip, 0, ++plays_};
}

void SoundMixer::setMusic(const std::vector<TuneStream*>& tunes) {
  for (TuneStream* tune : tunes) {
    // Compared with the old list, so this must run before `tunes_` is replaced.
    if (std::find(tunes_.begin(), tunes_.end(), tune) == tunes_.end()) tune->rewind();
  }
  tunes_ = tunes;
}

void SoundMixer::mix(float* out, std::size_t frames) {
  float effectsStep = effectsGain_ * kPcm16Step;
  for (Voice& v : voices_) {
    if (!v.clip) continue;
    std::size_t n = std::min(frames, v.clip->size() - v.position);
    for (std::size_t i = 0; i < n; ++i)
      out[i] += (*v.clip)[v.position + i] * effectsStep;
    v.position += n;
    // A null clip marks the channel free for `play`.
    if (v.position >= v.clip->size()) v.clip = nullptr;
  }
  float musicStep = musicGain_ * kPcm16Step;
  tuneBlock_.resize(frames);
  for (TuneStream* tune : tunes_) {
    // Read even when the music gain is 0, so a muted tune still moves on.
    tune->read(tuneBlock_.data(), frames);
    for (std::size_t i = 0; i < frames; ++i)
      out[i] += tuneBlock_[i] * musicStep;
  }
}

std::size_t SoundMixer::busyChannels() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

}  // namespace sea
