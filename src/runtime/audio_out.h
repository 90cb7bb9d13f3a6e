#pragma once

#include <string_view>
#include <vector>

namespace sea {

struct ClipResource;
struct MusicDef;

// Where the runtime sends sound: the audio back-end, or nothing when headless.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual void playClip(const ClipResource& clip) = 0;
  // The tunes whose carriers are visible now; each loops until it leaves the list.
  virtual void setMusic(const std::vector<const MusicDef*>& tunes) = 0;
  virtual void setMixerParameter(std::string_view parameter, float value) = 0;
};

class SilentAudio final : public AudioOut {
 public:
  void playClip(const ClipResource&) override {}
  void setMusic(const std::vector<const MusicDef*>&) override {}
  void setMixerParameter(std::string_view, float) override {}
};

}  // namespace sea
