#include "backends/portable/sound_bank.h"

#include <utility>

#include "backends/portable/synth.h"

namespace sea {

SoundBank::SoundBank(const SceneResources& resources, const std::vector<MusicDef>& music,
                     int sampleRate, TuneLoader loadTune)
    : sampleRate_(sampleRate), loadTune_(std::move(loadTune)) {
  for (const auto& [name, clip] : resources.clips)
    clips_.emplace(clip.get(), std::make_pair(&clip->def, std::make_unique<Made>()));
  for (const MusicDef& tune : music)
    tunes_.emplace(&tune, std::make_unique<Made>());
}

const Pcm16* SoundBank::make(Made& made, const std::function<Pcm16()>& synthesise) {
  std::call_once(made.once, [&] {
    made.samples = synthesise();
    made.done = true;
  });
  return &made.samples;
}

const Pcm16* SoundBank::clip(const SoundClip& clip) {
  auto it = clips_.find(&clip);
  if (it == clips_.end()) return nullptr;
  const SoundDef& def = *it->second.first;
  return make(*it->second.second, [&] { return toPcm16(synthesiseClip(def, sampleRate_)); });
}

const Pcm16* SoundBank::tune(const MusicDef& tune) {
  auto it = tunes_.find(&tune);
  if (it == tunes_.end()) return nullptr;
  return make(*it->second, [&] { return loadTune_(tune); });
}

bool SoundBank::tuneReady(const MusicDef& tune) const {
  auto it = tunes_.find(&tune);
  return it != tunes_.end() && it->second->done;
}

bool SoundBank::tuneWaiting(const MusicDef& tune) const {
  auto it = tunes_.find(&tune);
  return it != tunes_.end() && !it->second->done;
}

std::vector<const SoundClip*> SoundBank::clips() const {
  std::vector<const SoundClip*> all;
  for (const auto& [clip, made] : clips_)
    all.push_back(clip);
  return all;
}

}  // namespace sea
