/*
 * Holds back sound calls while no device is attached and replays them on attach: mixer values
 * first, so that they are set before the device gets any tune or clip.
 */
#include "runtime/late_audio.h"

namespace sea {

void LateAudio::attach(AudioOut& device) {
  device_ = &device;
  for (const auto& [parameter, value] : parameters_)
    device.setMixerParameter(parameter, value);
  // The flag tells an empty list that was asked for from no request at all.
  if (tunesSet_) device.setMusic(tunes_);
  for (const ClipResource* clip : clips_)
    device.playClip(*clip);
  clips_.clear();
  tunes_.clear();
  parameters_.clear();
}

void LateAudio::playClip(const ClipResource& clip) {
  if (device_) return device_->playClip(clip);
  // Only the address is kept, so the clip must outlive the wait.
  clips_.push_back(&clip);
}

void LateAudio::setMusic(const std::vector<const MusicDef*>& tunes) {
  if (device_) return device_->setMusic(tunes);
  tunes_ = tunes;
  tunesSet_ = true;
}

void LateAudio::setMixerParameter(std::string_view parameter, float value) {
  if (device_) return device_->setMixerParameter(parameter, value);
  if (auto it = parameters_.find(parameter); it != parameters_.end()) {
    it->second = value;
  } else {
    parameters_.emplace(std::string(parameter), value);
  }
}

}  // namespace sea
