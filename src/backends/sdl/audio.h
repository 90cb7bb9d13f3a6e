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

// Sound through the default SDL audio device. A clip is synthesised the first time it plays,
// whole, before it starts (a few milliseconds at most), and kept. A tune is read from its
// recording in `musicDir` by a worker thread when it is wanted, and decoded as it plays; a wanted
// tune starts once it is read; one that cannot be is named in a warning and stays silent. Where
// no device opens, it warns once and plays nothing.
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
  // Reads each tune as it is wanted.
  void loadWantedTunes(std::stop_token stop);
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
