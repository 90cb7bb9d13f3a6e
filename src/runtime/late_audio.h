#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/audio_out.h"

namespace sea {

// Sound for a game made before its audio device is open: what the game asks for until then is
// kept (the clips to play, the tunes wanted now, the last value of each mixer parameter) and
// handed to the device once it is attached; from then on every call goes straight to it.
class LateAudio final : public AudioOut {
 public:
  void attach(AudioOut& device);

  void playClip(const ClipResource& clip) override;
  void setMusic(const std::vector<const MusicDef*>& tunes) override;
  void setMixerParameter(std::string_view parameter, float value) override;

 private:
  AudioOut* device_ = nullptr;
  std::vector<const ClipResource*> clips_;
  std::vector<const MusicDef*> tunes_;
  bool tunesSet_ = false;
  std::map<std::string, float, std::less<>> parameters_;
};

}  // namespace sea
