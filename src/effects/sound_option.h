#pragma once

#include "host/controller_class.h"
#include "host/scene_controller.h"

namespace sea {

// Hands the music volume chosen on the sound panel's slider to the mixer, unchanged.
class SoundOption final : public SceneController {
 public:
  static ControllerClass describe();

  void SetBGM(float volume);

 private:
  VolumeMixer* mixer = nullptr;
};

}  // namespace sea
