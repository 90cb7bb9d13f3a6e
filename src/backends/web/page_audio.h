#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "backends/portable/mp3_gapless.h"
#include "backends/portable/sound_mixer.h"
#include "runtime/audio_out.h"
#include "runtime/scene_loader.h"

namespace sea {

// Sound for the page: the scene's clips synthesised and mixed as on the desktop (each the first
// time it plays, and kept), the mix pulled by the page's Web Audio node. The tunes' recordings are
// fetched once the page has drawn its first frame, apart from the page's own download, and decoded
// by the browser at the output's rate; a tune joins the mix once decoded, and one that cannot be
// had is named in a warning and stays silent. Browsers allow sound only after the player's first
// touch, so nothing is synthesised, decoded or heard before `start`; the tunes asked for until then
// start with it.
class PageAudio final : public AudioOut {
 public:
  explicit PageAudio(const LoadedScene& scene);

  // Fetches the tunes' files (the first call only).
  void fetchMusic();
  // Decodes the tunes fetched at the audio output's sample rate; sound from now on.
  void start(int sampleRate);
  bool started() const { return started_; }
  // The next `frames` samples of the mix (mono), good until the next call.
  const float* mix(int frames);

  // A tune's file has arrived.
  void musicFetched(int tune, const std::uint8_t* bytes, std::size_t size);
  // The browser has decoded a tune's file into `frames` mono samples at `rate`.
  void musicDecoded(int tune, const float* samples, std::size_t frames, int rate);

  void playClip(const ClipResource& clip) override;
  void setMusic(const std::vector<const MusicDef*>& tunes) override;
  void setMixerParameter(std::string_view parameter, float value) override;

 private:
  struct Tune {
    std::vector<std::uint8_t> file;  // as fetched, until decoded
    std::optional<Mp3Gapless> header;
    bool decoding = false;
    HeldTune played;
  };
  void decode(int tune);
  void applyMusic();

  const LoadedScene& scene_;
  bool started_ = false;
  bool fetching_ = false;
  int sampleRate_ = 0;
  std::map<const SoundClip*, Pcm16> clips_;  // those played so far
  std::vector<Tune> tunes_;                  // in the order of the scene's music
  std::vector<const MusicDef*> music_;
  float musicVolume_ = 0;
  SoundMixer mixer_;
  std::vector<float> out_;
};

}  // namespace sea
