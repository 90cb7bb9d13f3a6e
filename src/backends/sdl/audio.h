#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "backends/portable/sound_mixer.h"
#include "host/log.h"
#include "runtime/audio_out.h"
#include "runtime/scene_loader.h"

namespace sea {

// Sound through the default SDL audio device. Every clip and tune of the scene is synthesised
// when the device opens. Where no device opens, it warns once and plays nothing.
class SdlAudio final : public AudioOut {
 public:
  SdlAudio(const LoadedScene& scene, Log& log);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool isOpen() const { return device_ != 0; }

  void playClip(const ClipResource& clip) override;
  void setMusic(const std::vector<const MusicDef*>& tunes) override;
  void setMixerParameter(std::string_view parameter, float value) override;

 private:
  static void fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  int channels_ = 2;
  std::map<const SoundClip*, Samples> clips_;
  std::map<const MusicDef*, Samples> tunes_;
  SoundMixer mixer_;
  std::vector<float> mono_;
};

}  // namespace sea
