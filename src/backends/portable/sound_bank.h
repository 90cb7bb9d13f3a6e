#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "backends/portable/sound_mixer.h"
#include "backends/portable/sound_samples.h"
#include "runtime/scene.h"

namespace sea {

// A tune's samples at the bank's rate, as the mix reads them; null when it cannot be had (the
// tune is then silent).
using TuneLoader = std::function<std::unique_ptr<TuneStream>(const MusicDef&)>;

// The scene's clips, each synthesised once, and its tunes, each loaded once, when first asked
// for: by whichever thread asks first (a worker making them ahead, or the game thread playing
// one the worker has not reached yet), the others waiting for it. Clips are handed out whole, as
// 16-bit samples; both stay put until the bank goes.
class SoundBank {
 public:
  SoundBank(const SceneResources& resources, const std::vector<MusicDef>& music, int sampleRate,
            TuneLoader loadTune);
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // The whole clip; null for a clip of another scene.
  const Pcm16* clip(const SoundClip& clip);
  // The tune; null for a tune of another scene or one that cannot be had.
  TuneStream* tune(const MusicDef& tune);
  // Whether a tune of the scene is loaded already: it is then had without waiting.
  bool tuneReady(const MusicDef& tune) const;
  // Whether a tune of the scene is still to be loaded.
  bool tuneWaiting(const MusicDef& tune) const;

 private:
  template <class Value>
  struct Made {
    std::once_flag once;
    std::atomic<bool> done = false;
    Value value;
  };
  template <class Value>
  static Value& make(Made<Value>& made, const std::function<Value()>& produce);

  int sampleRate_;
  TuneLoader loadTune_;
  std::map<const SoundClip*, std::pair<const SoundDef*, std::unique_ptr<Made<Pcm16>>>> clips_;
  std::map<const MusicDef*, std::unique_ptr<Made<std::unique_ptr<TuneStream>>>> tunes_;
};

}  // namespace sea
