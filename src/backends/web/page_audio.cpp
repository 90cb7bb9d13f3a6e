/*
 * Turns fetched music files and synthesised clips into one stream of mono samples, handed out by
 * mix. A tune goes from fetchMusic through musicFetched and decode to musicDecoded, and applyMusic
 * then gives the mixer those of the wanted tunes that are ready. Decoding needs both the file and
 * the output's rate, so whichever of musicFetched and start comes later sets it off. A tune's
 * number is its place in the scene's music list, and tunes_ keeps the same order.
 */
#include "backends/web/page_audio.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "backends/portable/synth.h"

// The browser's side, in music_library.js.
extern "C" {
void sea_music_fetch(void* audio, int tune, const char* url);
void sea_music_decode(void* audio, int tune, const void* bytes, int size, int rate,
                      const char* name);
void sea_music_warn(const char* text);
}

namespace sea {
namespace {

// The folder of the site the tunes' files are in.
constexpr const char* kMusicFolder = "music/";

// The music volume the scene's mixers start with, in decibels.
float initialMusicVolume(const SceneDefinition& scene) {
  // The first mixer found with a BGMVol decides; 0 dB when none has one.
  for (const auto& [mixer, parameters] : scene.mixers) {
    if (auto it = parameters.find("BGMVol"); it != parameters.end()) return it->second;
  }
  return 0;
}

}  // namespace

PageAudio::PageAudio(const LoadedScene& scene)
    : scene_(scene),
      tunes_(scene.definition.music.size()),
      musicVolume_(initialMusicVolume(scene.definition)) {}

void PageAudio::fetchMusic() {
  if (fetching_) return;
  fetching_ = true;
  for (std::size_t k = 0; k < tunes_.size(); ++k) {
    std::string url = kMusicFolder + scene_.definition.music[k].file;
    sea_music_fetch(this, static_cast<int>(k), url.c_str());
  }
}

void PageAudio::start(int sampleRate) {
  // Only the first call with a usable rate counts: the clips kept and the tunes decoded all depend
  // on that rate.
  if (started_ || sampleRate <= 0) return;
  mixer_.setMusicGain(musicGain(musicVolume_));
  sampleRate_ = sampleRate;
  started_ = true;
  // Tunes still on their way have no file yet and are skipped by decode; musicFetched decodes them
  // on arrival.
  for (std::size_t k = 0; k < tunes_.size(); ++k)
    decode(static_cast<int>(k));
  applyMusic();
}

void PageAudio::musicFetched(int tune, const std::uint8_t* bytes, std::size_t size) {
  if (tune < 0 || static_cast<std::size_t>(tune) >= tunes_.size()) return;
  Tune& t = tunes_[tune];
  t.file.assign(bytes, bytes + size);
  t.header = readMp3Gapless(t.file);
  if (!t.header) {
    std::string text = "sea-escape: the music " + scene_.definition.music[tune].file +
                       " has no encoder header: it loops as the browser decodes it";
    sea_music_warn(text.c_str());
  }
  if (started_) decode(tune);
}

void PageAudio::decode(int tune) {
  Tune& t = tunes_[tune];
  // The decoding mark is not cleared afterwards, so a tune goes to the browser once at most.
  if (t.decoding || t.file.empty()) return;
  t.decoding = true;
  sea_music_decode(this, tune, t.file.data(), static_cast<int>(t.file.size()), sampleRate_,
                   scene_.definition.music[tune].file.c_str());
}

void PageAudio::musicDecoded(int tune, const float* samples, std::size_t frames, int rate) {
  if (tune < 0 || static_cast<std::size_t>(tune) >= tunes_.size()) return;
  Tune& t = tunes_[tune];
  SoundSpan sound = t.header ? soundInDecoded(*t.header, frames, rate) : SoundSpan{0, frames};
  Pcm16 held(sound.length);
  std::transform(samples + sound.start, samples + sound.start + sound.length, held.begin(),
                 [](float v) { return toPcm16(v); });
  t.played = HeldTune(std::move(held));
  t.file = {};
  applyMusic();
}

const float* PageAudio::mix(int frames) {
  // Silence to begin with, which is what the page gets before start; a negative count gives an
  // empty buffer.
  out_.assign(static_cast<std::size_t>(std::max(frames, 0)), 0.0f);
  if (started_) mixer_.mix(out_.data(), out_.size());
  for (float& v : out_)
    v = std::clamp(v, -1.0f, 1.0f);
  return out_.data();
}

void PageAudio::playClip(const ClipResource& clip) {
  // A clip asked for before start is dropped, while setMusic keeps its list for start to apply.
  if (!started_) return;
  auto it = clips_.find(&clip);
  if (it == clips_.end())
    it = clips_.emplace(&clip, toPcm16(synthesiseClip(clip.def, sampleRate_))).first;
  mixer_.play(it->second);
}

void PageAudio::setMusic(const std::vector<const MusicDef*>& tunes) {
  music_ = tunes;
  if (started_) applyMusic();
}

void PageAudio::applyMusic() {
  std::vector<TuneStream*> samples;
  const std::vector<MusicDef>& all = scene_.definition.music;
  for (const MusicDef* tune : music_) {
    // Matched by address, so a copy of a MusicDef finds nothing. A tune not decoded yet is left
    // out until musicDecoded calls this again.
    auto k = std::find_if(all.begin(), all.end(), [&](const MusicDef& m) { return &m == tune; });
    if (k == all.end()) continue;
    Tune& t = tunes_[static_cast<std::size_t>(k - all.begin())];
    if (!t.played.empty()) samples.push_back(&t.played);
  }
  mixer_.setMusic(samples);
}

void PageAudio::setMixerParameter(std::string_view parameter, float value) {
  if (parameter == "SEVol") mixer_.setEffectsGain(musicGain(value));
  if (parameter != "BGMVol") return;
  // Kept as well as applied, since start sets the gain from it.
  musicVolume_ = value;
  mixer_.setMusicGain(musicGain(value));
}

}  // namespace sea

extern "C" {

EMSCRIPTEN_KEEPALIVE void sea_music_fetched(sea::PageAudio* audio, int tune,
                                            const std::uint8_t* bytes, int size) {
  // A negative size cast to size_t would become huge, so it counts as 0.
  audio->musicFetched(tune, bytes, static_cast<std::size_t>(std::max(size, 0)));
}

EMSCRIPTEN_KEEPALIVE void sea_music_decoded(sea::PageAudio* audio, int tune, const float* samples,
                                            int frames, int rate) {
  audio->musicDecoded(tune, samples, static_cast<std::size_t>(std::max(frames, 0)), rate);
}
}
