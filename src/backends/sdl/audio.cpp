/*
 * Plays the scene's sound from three threads: the game's calls choose what plays, a worker opens
 * wanted tunes, and SDL's callback pulls mixed frames through fill. The device lock guards mixer_,
 * musicMutex_ guards wanted_, and problemsMutex_ guards problems_. Where the first two are both
 * needed, musicMutex_ is taken first. A device_ of 0 means the bank and the worker do not exist,
 * so the playing calls return at once.
 */
#include "backends/sdl/audio.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "backends/portable/synth.h"
#include "backends/sdl/music_file.h"

namespace sea {
namespace {

constexpr int kSampleRate = 48000;
// At 48000 Hz, 1024 frames are about 21 ms of sound per callback.
constexpr Uint16 kBufferFrames = 1024;

// The music volume the scene's mixers start with, in decibels.
float initialMusicVolume(const SceneDefinition& scene) {
  for (const auto& [mixer, parameters] : scene.mixers) {
    if (auto it = parameters.find("BGMVol"); it != parameters.end()) return it->second;
  }
  // 0 dB is a gain of 1, so a scene without the parameter plays its music at full level.
  return 0;
}

// Starts SDL audio on the first driver that works: the one SDL_AUDIODRIVER names, or else
// SDL's own order without the file and null drivers, and without ALSA (and sndio, which goes
// through it) where there is no sound card: ALSA would only print its complaints. On failure
// `tried` says what was tried.
bool startAudio(std::string& tried) {
  if (std::getenv("SDL_AUDIODRIVER")) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    tried = SDL_GetError();
    return false;
  }
  bool soundCard = std::filesystem::exists("/dev/snd");
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    std::string name = SDL_GetAudioDriver(i);
    if (name == "disk" || name == "dummy") continue;
    if (!soundCard && (name == "alsa" || name == "sndio")) continue;
    // SDL_InitSubSystem reads this hint, so each pass tries exactly one driver.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, name.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    tried += (tried.empty() ? "" : "; ") + name + ": " + SDL_GetError();
  }
  if (tried.empty()) tried = "no audio driver in this SDL";
  return false;
}

}  // namespace

SdlAudio::SdlAudio(const LoadedScene& scene, const std::filesystem::path& musicDir, Log& log)
    : log_(log) {
  std::string tried;
  if (!startAudio(tried)) {
    log.warning("no audio device (" + tried + "): playing without sound");
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &SdlAudio::fill;
  want.userdata = this;
  // Only rate and channel count may differ from the request. The format may not, so fill can write
  // floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    // The message is built before the subsystem quits, while the driver's name and error are still
    // there.
    log.warning(std::string("no audio device (") + SDL_GetCurrentAudioDriver() + ": " +
                SDL_GetError() + "): playing without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  channels_ = have.channels;
  int rate = have.freq;
  bank_ = std::make_unique<SoundBank>(
      scene.resources, scene.definition.music, rate,
      [this, musicDir, rate](const MusicDef& tune) -> std::unique_ptr<TuneStream> {
        std::string error;
        auto music = MusicStream::open(musicDir / tune.file, rate, error);
        if (!music) {
          // The bank can call this on the worker, so the problem is queued for the game's thread
          // to log.
          std::lock_guard lock(problemsMutex_);
          problems_.push_back("the music '" + tune.name + "' plays silent: " + error);
        }
        return music;
      });
  mixer_.setMusicGain(musicGain(initialMusicVolume(scene.definition)));
  // The device opens paused, so the callback first runs here, once channels_ and the gain are set.
  SDL_PauseAudioDevice(device_, 0);
  worker_ = std::jthread([this](std::stop_token stop) { loadWantedTunes(stop); });
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  worker_.request_stop();
  // Assigning an empty thread joins the worker. This must come before the device closes, because
  // applyMusic locks the device.
  worker_ = {};
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::loadWantedTunes(std::stop_token stop) {
  auto unmadeTune = [this]() -> const MusicDef* {
    for (const MusicDef* tune : wanted_) {
      if (bank_->tuneWaiting(*tune)) return tune;
    }
    return nullptr;
  };
  while (!stop.stop_requested()) {
    const MusicDef* tune = nullptr;
    {
      std::unique_lock lock(musicMutex_);
      // A stop request also ends the wait, and then there may be no tune, hence the check below.
      musicWanted_.wait(lock, stop, [&] { return unmadeTune() != nullptr; });
      tune = unmadeTune();
    }
    if (tune) {
      // Opened without musicMutex_, so setMusic does not wait for the file. The MusicDef must
      // therefore outlive its place in wanted_.
      bank_->tune(*tune);
      applyMusic();
    }
  }
}

void SdlAudio::reportProblems() {
  std::vector<std::string> problems;
  {
    std::lock_guard lock(problemsMutex_);
    problems.swap(problems_);
  }
  for (const std::string& problem : problems)
    log_.warning(problem);
}

void SdlAudio::playClip(const ClipResource& clip) {
  if (device_ == 0) return;
  reportProblems();
  // Fetched before the device is locked, so that synthesising a new clip does not hold up the
  // callback.
  const Pcm16* samples = bank_->clip(clip);
  if (!samples) return;
  SDL_LockAudioDevice(device_);
  mixer_.play(*samples);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::setMusic(const std::vector<const MusicDef*>& tunes) {
  if (device_ == 0) return;
  reportProblems();
  {
    std::lock_guard lock(musicMutex_);
    wanted_ = tunes;
  }
  musicWanted_.notify_one();
  applyMusic();
}

void SdlAudio::applyMusic() {
  std::lock_guard lock(musicMutex_);
  std::vector<TuneStream*> samples;
  for (const MusicDef* tune : wanted_) {
    // Skips tunes the worker has yet to open, so that no file is read under the lock. The worker
    // calls applyMusic again after each one.
    if (!bank_->tuneReady(*tune)) continue;
    if (TuneStream* stream = bank_->tune(*tune)) samples.push_back(stream);
  }
  SDL_LockAudioDevice(device_);
  mixer_.setMusic(samples);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::setMixerParameter(std::string_view parameter, float value) {
  if (device_ == 0 || (parameter != "BGMVol" && parameter != "SEVol")) return;
  SDL_LockAudioDevice(device_);
  if (parameter == "BGMVol") {
    mixer_.setMusicGain(musicGain(value));
  } else {
    mixer_.setEffectsGain(musicGain(value));
  }
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
  auto& audio = *static_cast<SdlAudio*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  // For example, 8192 bytes in stereo are 2048 floats, or 1024 frames.
  std::size_t frames = static_cast<std::size_t>(bytes) / sizeof(float) / audio.channels_;
  audio.mono_.assign(frames, 0.0f);
  audio.mixer_.mix(audio.mono_.data(), frames);
  for (std::size_t i = 0; i < frames; ++i) {
    // Sounds that add up beyond full scale are cut to it: 1.3 becomes 1.
    float v = std::clamp(audio.mono_[i], -1.0f, 1.0f);
    for (int c = 0; c < audio.channels_; ++c)
      out[i * audio.channels_ + c] = v;
  }
}

}  // namespace sea
