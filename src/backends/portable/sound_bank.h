#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "backends/portable/sound_samples.h"
#include "runtime/scene.h"

namespace sea {

// The samples of one pass of a tune at the bank's rate: its recording decoded, or none when it
// cannot be had (the tune is then silent).
using TuneLoader = std::function<Pcm16(const MusicDef&)>;

// The scene's clips, each synthesised once, and its tunes, each loaded once, when first asked
// for: by whichever thread asks first (a worker making them ahead, or the game thread playing
// one the worker has not reached yet), the others waiting for it. Each is handed out whole, as
// 16-bit samples, and stays put until the bank goes.
class SoundBank {
 public:
  SoundBank(const SceneResources& resources, const std::vector<MusicDef>& music, int sampleRate,
            TuneLoader loadTune);
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // The whole clip; null for a clip of another scene.
  const Pcm16* clip(const SoundClip& clip);
  // One pass of the tune; null for a tune of another scene.
  const Pcm16* tune(const MusicDef& tune);
  // Whether a tune of the scene is made already: its samples are then had without waiting.
  bool tuneReady(const MusicDef& tune) const;
  // Whether a tune of the scene is still to be made.
  bool tuneWaiting(const MusicDef& tune) const;

  // Every clip the scene has, to make them ahead.
  std::vector<const SoundClip*> clips() const;

 private:
  struct Made {
    std::once_flag once;
    std::atomic<bool> done = false;
    Pcm16 samples;
  };
  const Pcm16* make(Made& made, const std::function<Pcm16()>& synthesise);

  int sampleRate_;
  TuneLoader loadTune_;
  std::map<const SoundClip*, std::pair<const SoundDef*, std::unique_ptr<Made>>> clips_;
  std::map<const MusicDef*, std::unique_ptr<Made>> tunes_;
};

}  // namespace sea
