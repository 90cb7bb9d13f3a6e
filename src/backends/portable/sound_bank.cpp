/*
 * Makes a scene's sounds on demand: the constructor lays out an empty slot per clip and tune, and
 * the first request fills it while other callers wait. The maps stay unchanged afterwards, so
 * lookups need no lock.
 */
#include "backends/portable/sound_bank.h"

#include <utility>

#include "backends/portable/synth.h"

namespace sea {

SoundBank::SoundBank(const SceneResources& resources, const std::vector<MusicDef>& music,
                     int sampleRate, TuneLoader loadTune)
    : sampleRate_(sampleRate), loadTune_(std::move(loadTune)) {
  for (const auto& [name, clip] : resources.clips)
    clips_.emplace(clip.get(), std::make_pair(&clip->def, std::make_unique<Made<Pcm16>>()));
  // The key is the element's address, so a tune is found only through that same object, not an
  // equal copy.
  for (const MusicDef& tune : music)
    tunes_.emplace(&tune, std::make_unique<Made<std::unique_ptr<TuneStream>>>());
}

template <class Value>
Value& SoundBank::make(Made<Value>& made, const std::function<Value()>& produce) {
  std::call_once(made.once, [&] {
    made.value = produce();
    // Set after the value, so a thread that reads true finds it complete. A null tune counts as
    // done too and is not loaded again.
    made.done = true;
  });
  return made.value;
}

const Pcm16* SoundBank::clip(const SoundClip& clip) {
  auto it = clips_.find(&clip);
  if (it == clips_.end()) return nullptr;
  const SoundDef& def = *it->second.first;
  return &make<Pcm16>(*it->second.second,
                      [&] { return toPcm16(synthesiseClip(def, sampleRate_)); });
}

TuneStream* SoundBank::tune(const MusicDef& tune) {
  auto it = tunes_.find(&tune);
  if (it == tunes_.end()) return nullptr;
  return make<std::unique_ptr<TuneStream>>(*it->second, [&] { return loadTune_(tune); }).get();
}

bool SoundBank::tuneReady(const MusicDef& tune) const {
  auto it = tunes_.find(&tune);
  return it != tunes_.end() && it->second->done;
}

bool SoundBank::tuneWaiting(const MusicDef& tune) const {
  auto it = tunes_.find(&tune);
  return it != tunes_.end() && !it->second->done;
}

}  // namespace sea
