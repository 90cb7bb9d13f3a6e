#pragma once

#include "host/controller_class.h"
#include "host/scene_controller.h"

namespace sea {

// Hands what the player chooses on the sound panel's sliders to the mixer, unchanged: the music
// volume ("BGMVol", decibels), the effects volume ("SEVol", decibels) and the text size
// ("TextSize": 0, 1 or 2, which the host draws text labels at and remembers with the rest), and
// the language of the texts ("Language": 0 Japanese, 1 English, which the host shows them in).
class SoundOption final : public SceneController {
 public:
  static ControllerClass describe();

  void SetBGM(float volume);
  void SetSE(float volume);
  void SetTextSize(float size);
  void UseJapanese();
  void UseEnglish();

 private:
  VolumeMixer* mixer = nullptr;
};

}  // namespace sea
