#include "backends/web/page_audio.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "backends/portable/synth.h"

namespace sea {
namespace {

// The folder of the site the tunes' files are in.
constexpr const char* kMusicFolder = "music/";

// The music volume the scene's mixers start with, in decibels.
float initialMusicVolume(const SceneDefinition& scene) {
  for (const auto& [mixer, parameters] : scene.mixers) {
    if (auto it = parameters.find("BGMVol"); it != parameters.end()) return it->second;
  }
  return 0;
}

EM_JS(void, seaWarn, (const char* text), { console.warn(UTF8ToString(text)); });

// Fetches a tune's file and hands its bytes to sea_music_fetched.
EM_JS(void, seaFetchMusic, (void* audio, int tune, const char* url), {
  var where = UTF8ToString(url);
  fetch(where)
      .then(function(response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      })
      .then(function(bytes) {
        var p = _malloc(bytes.byteLength);
        HEAPU8.set(new Uint8Array(bytes), p);
        _sea_music_fetched(audio, tune, p, bytes.byteLength);
        _free(p);
      })
      .catch(
          function(e) { console.warn('sea-escape: the music ' + where + ' plays silent: ' + e); });
});

// Decodes a tune's file with the browser's decoder at `rate`, mixes it down to mono and hands
// the samples to sea_music_decoded. An offline context decodes as the live one would.
EM_JS(void, seaDecodeMusic,
      (void* audio, int tune, const void* bytes, int size, int rate, const char* name), {
        var where = UTF8ToString(name);
        var file = HEAPU8.slice(bytes, bytes + size).buffer;
        var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
        new Promise(function(resolve, reject) {
          if (!Offline) throw new Error('this browser decodes no audio');
          new Offline(1, 1, rate).decodeAudioData(file, resolve, reject);
        })
            .then(function(buffer) {
              var n = buffer.length, channels = buffer.numberOfChannels;
              var p = _malloc(4 * n);
              var out = HEAPF32.subarray(p >> 2, (p >> 2) + n);
              out.set(buffer.getChannelData(0));
              for (var c = 1; c < channels; ++c) {
                var more = buffer.getChannelData(c);
                for (var i = 0; i < n; ++i)
                  out[i] += more[i];
              }
              if (channels > 1)
                for (var k = 0; k < n; ++k)
                  out[k] /= channels;
              _sea_music_decoded(audio, tune, p, n, buffer.sampleRate);
              _free(p);
            })
            .catch(function(e) {
              console.warn('sea-escape: the music ' + where +
                           ' plays silent: it does not decode (' + (e && e.message || e) + ')');
            });
      });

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
    seaFetchMusic(this, static_cast<int>(k), url.c_str());
  }
}

void PageAudio::start(int sampleRate) {
  if (started_ || sampleRate <= 0) return;
  for (const auto& [name, clip] : scene_.resources.clips)
    clips_.emplace(clip.get(), toPcm16(synthesiseClip(clip->def, sampleRate)));
  mixer_.setMusicGain(musicGain(musicVolume_));
  sampleRate_ = sampleRate;
  started_ = true;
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
    seaWarn(text.c_str());
  }
  if (started_) decode(tune);
}

void PageAudio::decode(int tune) {
  Tune& t = tunes_[tune];
  if (t.decoding || t.file.empty()) return;
  t.decoding = true;
  seaDecodeMusic(this, tune, t.file.data(), static_cast<int>(t.file.size()), sampleRate_,
                 scene_.definition.music[tune].file.c_str());
}

void PageAudio::musicDecoded(int tune, const float* samples, std::size_t frames, int rate) {
  if (tune < 0 || static_cast<std::size_t>(tune) >= tunes_.size()) return;
  Tune& t = tunes_[tune];
  SoundSpan sound = t.header ? soundInDecoded(*t.header, frames, rate) : SoundSpan{0, frames};
  t.samples.resize(sound.length);
  std::transform(samples + sound.start, samples + sound.start + sound.length, t.samples.begin(),
                 [](float v) { return toPcm16(v); });
  t.file = {};
  applyMusic();
}

const float* PageAudio::mix(int frames) {
  out_.assign(static_cast<std::size_t>(std::max(frames, 0)), 0.0f);
  if (started_) mixer_.mix(out_.data(), out_.size());
  for (float& v : out_)
    v = std::clamp(v, -1.0f, 1.0f);
  return out_.data();
}

void PageAudio::playClip(const ClipResource& clip) {
  if (auto it = clips_.find(&clip); it != clips_.end()) mixer_.play(it->second);
}

void PageAudio::setMusic(const std::vector<const MusicDef*>& tunes) {
  music_ = tunes;
  if (started_) applyMusic();
}

void PageAudio::applyMusic() {
  std::vector<const Pcm16*> samples;
  const std::vector<MusicDef>& all = scene_.definition.music;
  for (const MusicDef* tune : music_) {
    auto k = std::find_if(all.begin(), all.end(), [&](const MusicDef& m) { return &m == tune; });
    if (k == all.end()) continue;
    const Tune& t = tunes_[static_cast<std::size_t>(k - all.begin())];
    if (!t.samples.empty()) samples.push_back(&t.samples);
  }
  mixer_.setMusic(samples);
}

void PageAudio::setMixerParameter(std::string_view parameter, float value) {
  if (parameter != "BGMVol") return;
  musicVolume_ = value;
  mixer_.setMusicGain(musicGain(value));
}

}  // namespace sea

extern "C" {

EMSCRIPTEN_KEEPALIVE void sea_music_fetched(sea::PageAudio* audio, int tune,
                                            const std::uint8_t* bytes, int size) {
  audio->musicFetched(tune, bytes, static_cast<std::size_t>(std::max(size, 0)));
}

EMSCRIPTEN_KEEPALIVE void sea_music_decoded(sea::PageAudio* audio, int tune, const float* samples,
                                            int frames, int rate) {
  audio->musicDecoded(tune, samples, static_cast<std::size_t>(std::max(frames, 0)), rate);
}
}
