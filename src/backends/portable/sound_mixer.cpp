#include "backends/portable/sound_mixer.h"

#include <algorithm>

namespace sea {

void SoundMixer::play(const Pcm16& clip) {
  if (clip.empty() || voices_.empty()) return;
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.clip; });
  if (free == voices_.end()) {
    free = std::min_element(voices_.begin(), voices_.end(),
                            [](const Voice& a, const Voice& b) { return a.started < b.started; });
  }
  *free = {&clip, 0, ++plays_};
}

void SoundMixer::setMusic(const std::vector<const Pcm16*>& tunes) {
  std::vector<Tune> next;
  for (const Pcm16* samples : tunes) {
    auto playing = std::find_if(tunes_.begin(), tunes_.end(),
                                [&](const Tune& t) { return t.samples == samples; });
    next.push_back(playing != tunes_.end() ? *playing : Tune{samples, 0});
  }
  tunes_ = std::move(next);
}

void SoundMixer::mix(float* out, std::size_t frames) {
  float effectsStep = effectsGain_ * kPcm16Step;
  for (Voice& v : voices_) {
    if (!v.clip) continue;
    std::size_t n = std::min(frames, v.clip->size() - v.position);
    for (std::size_t i = 0; i < n; ++i)
      out[i] += (*v.clip)[v.position + i] * effectsStep;
    v.position += n;
    if (v.position >= v.clip->size()) v.clip = nullptr;
  }
  float musicStep = musicGain_ * kPcm16Step;
  for (Tune& t : tunes_) {
    if (t.samples->empty()) continue;
    for (std::size_t i = 0; i < frames; ++i) {
      out[i] += (*t.samples)[t.position] * musicStep;
      if (++t.position == t.samples->size()) t.position = 0;
    }
  }
}

std::size_t SoundMixer::busyChannels() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

}  // namespace sea
