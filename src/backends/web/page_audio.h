#pragma once

#include <map>
#include <vector>

#include "backends/portable/sound_mixer.h"
#include "runtime/audio_out.h"
#include "runtime/scene_loader.h"

namespace sea {

// Sound for the page: the scene's clips and tunes synthesised and mixed as on the desktop, the
// mix pulled by the page's Web Audio node. Browsers allow sound only after the player's first
// touch, so nothing is synthesised or heard before `start`; the tunes asked for until then start
// with it.
class PageAudio final : public AudioOut {
 public:
  explicit PageAudio(const LoadedScene& scene);

  // Synthesises every clip and tune at the audio output's sample rate; sound from now on.
  void start(int sampleRate);
  bool started() const { return started_; }
  // The next `frames` samples of the mix (mono), good until the next call.
  const float* mix(int frames);

  void playClip(const ClipResource& clip) override;
  void setMusic(const std::vector<const MusicDef*>& tunes) override;
  void setMixerParameter(std::string_view parameter, float value) override;

 private:
  void applyMusic();

  const LoadedScene& scene_;
  bool started_ = false;
  std::map<const SoundClip*, Pcm16> clips_;
  std::map<const MusicDef*, Pcm16> tunes_;
  std::vector<const MusicDef*> music_;
  float musicVolume_ = 0;
  SoundMixer mixer_;
  std::vector<float> out_;
};

}  // namespace sea
