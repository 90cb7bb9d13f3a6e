#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/controller_class.h"
#include "host/scene_controller.h"
#include "host/sound.h"

namespace sea {
class ControllerRegistry;
class SceneObject;
class TextLabel;
class Picture;
}  // namespace sea

namespace sea::test {

// A controller that records its life-cycle calls and the operations pressed, with one field of
// every kind, for tests of the runtime and the loader.
class Probe final : public SceneController {
 public:
  static ControllerClass describe();

  void OnActivate() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void PushButtonA();
  void PushButtonB();
  void PushButtonReload();
  void PushButtonLater();
  void PushButtonKeep();
  void SetLevel(float v);

  // Every call made by any probe, in order; tests clear it.
  static std::vector<std::string>& calls();

  SceneObject* target = nullptr;
  std::vector<SceneObject*> targets;
  SoundSlot se;
  TextLabel* label = nullptr;
  std::vector<const Picture*> pictures;
  bool flag = false;
  std::int32_t count = 0;
  float speed = 0.5f;
  std::string name = "probe";
  int updates = 0;

 private:
  void Later();
};

// The controller types of a scene of probes: the probe alone.
const ControllerRegistry& probeRegistry();

}  // namespace sea::test
