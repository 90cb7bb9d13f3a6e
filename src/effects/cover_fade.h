#pragma once

#include <cstdint>
#include <vector>

#include "host/controller_class.h"
#include "host/scene_controller.h"

namespace sea {

class SceneObject;

// Draws a full-screen cover softly: its own object, shown throughout, carries the cover's
// picture and fades it in, `speed` opacity a frame, while `cover` is shown, and out again once
// it is hidden. The cover itself draws nothing and takes the presses, at once, as before.
class CoverFade final : public SceneController {
 public:
  static ControllerClass describe();

  void Start() override;
  void Update() override;

  SceneObject* cover = nullptr;
  float speed = 0.08f;

 private:
  float alfa = 0;
  float red = 1, green = 1, blue = 1;
};

// A quiet sign of life on a long cover: shows its steps one after another, each for `interval`
// frames, then none for one interval, and again, until one of `until` is shown over it.
class LifeSign final : public SceneController {
 public:
  static ControllerClass describe();

  void Start() override;
  void Update() override;

  std::vector<SceneObject*> steps;
  std::vector<SceneObject*> until;
  std::int32_t interval = 24;

 private:
  void showStep(int step);

  int frame_ = 0;
};

}  // namespace sea
