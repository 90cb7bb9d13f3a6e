/*
 * Synthesises the scene's clips and tunes once, in start, and feeds them to one mixer whose output
 * the page pulls through mix. Until then the tunes and the music volume asked for are only
 * remembered for start to apply, while a clip finds no samples and is dropped.
 */
#include "backends/web/page_audio.h"

#include <algorithm>

#include "backends/portable/synth.h"

namespace sea {
namespace {

// The music volume the scene's mixers start with, in decibels.
float initialMusicVolume(const SceneDefinition& scene) {
  for (const auto& [mixer, parameters] : scene.mixers) {
    if (auto it = parameters.find("BGMVol"); it != parameters.end()) return it->second;
  }
  return 0;
}

}  // namespace

PageAudio::PageAudio(const LoadedScene& scene)
    : scene_(scene), musicVolume_(initialMusicVolume(scene.definition)) {}

void PageAudio::start(int sampleRate) {
  if (started_ || sampleRate <= 0) return;
  for (const auto& [name, clip] : scene_.resources.clips)
    clips_.emplace(clip.get(), toPcm16(synthesiseClip(clip->def, sampleRate)));
  for (const MusicDef& tune : scene_.definition.music)
    tunes_.emplace(&tune, synthesiseTunePcm16(tune, sampleRate));
  mixer_.setMusicGain(musicGain(musicVolume_));
  started_ = true;
  applyMusic();
}

const float* PageAudio::mix(int frames) {
  // Filled with zeros first, so the page gets silence before start; a negative count gives an
  // empty buffer.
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
  for (const MusicDef* tune : music_) {
    if (auto it = tunes_.find(tune); it != tunes_.end()) samples.push_back(&it->second);
  }
  // The mixer is given pointers into tunes_, which is filled only once, in start, and whose
  // elements do not move.
  mixer_.setMusic(samples);
}

void PageAudio::setMixerParameter(std::string_view parameter, float value) {
  if (parameter != "BGMVol") return;
  musicVolume_ = value;
  mixer_.setMusicGain(musicGain(value));
}

}  // namespace sea
