#pragma once

#include "host/controller_class.h"
#include "host/scene_controller.h"

namespace sea {

// Fades the picture of its own object in from fully transparent, `speed` opacity per frame.
// The opacity is never limited nor reset: a second showing is opaque at once.
class Fade final : public SceneController {
 public:
  static ControllerClass describe();

  void Start() override;
  void Update() override;

  float speed = 0.03f;

 private:
  float alfa = 0;
  float red = 0, green = 0, blue = 0;
};

}  // namespace sea
