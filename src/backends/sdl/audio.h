#pragma once

#include <SDL.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backends/portable/sound_bank.h"
#include "backends/portable/sound_mixer.h"
#include "host/log.h"
#include "runtime/audio_out.h"
#include "runtime/scene_loader.h"

namespace sea {

// Sound through the default SDL audio device. Clips are synthesised and tunes decoded from their
// recordings in `musicDir` off the game's path, by a worker thread once the device opens, the
// tunes that are wanted first; a clip played before the worker has made it is made then, whole,
// before it starts. A wanted tune starts once it is decoded; one that cannot be is named in a
// warning and stays silent. Where no device opens, it warns once and plays nothing.
class SdlAudio final : public AudioOut {
 public:
  SdlAudio(const LoadedScene& scene, const std::filesystem::path& musicDir, Log& log);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool isOpen() const { return device_ != 0; }

  void playClip(const ClipResource& clip) override;
  void setMusic(const std::vector<const MusicDef*>& tunes) override;
  void setMixerParameter(std::string_view parameter, float value) override;

 private:
  static void fill(void* self, Uint8* stream, int bytes);
  // Makes the wanted tunes, then every clip, then waits for tunes wanted later.
  void makeAhead(std::stop_token stop);
  // Hands the mixer the wanted tunes that are made.
  void applyMusic();
  // Logs, on the game's thread, the tunes the worker could not decode.
  void reportProblems();

  Log& log_;
  SDL_AudioDeviceID device_ = 0;
  int channels_ = 2;
  std::unique_ptr<SoundBank> bank_;
  SoundMixer mixer_;
  std::vector<float> mono_;
  std::mutex musicMutex_;
  std::condition_variable_any musicWanted_;
  std::vector<const MusicDef*> wanted_;
  std::mutex problemsMutex_;
  std::vector<std::string> problems_;
  std::jthread worker_;
};

}  // namespace sea
