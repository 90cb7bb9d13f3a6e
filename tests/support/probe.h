#pragma once

#include <string>
#include <vector>

#include "host/class_builder.h"
#include "host/scene_object.h"

namespace sea::test {

// A controller that records its life-cycle calls and the operations pressed, with one field of
// every kind, for tests of the runtime and the loader.
class Probe final : public SceneController {
 public:
  static ControllerClass describe() {
    ClassBuilder<Probe> b("Probe");
    b.object("target", &Probe::target)
        .objects("targets", &Probe::targets, 2)
        .sound("se", &Probe::se)
        .text("label", &Probe::label)
        .pictures("pictures", &Probe::pictures)
        .boolean("flag", &Probe::flag)
        .integer("count", &Probe::count)
        .real("speed", &Probe::speed)
        .string("name", &Probe::name);
    b.op("PushButtonA", &Probe::PushButtonA)
        .op("PushButtonB", &Probe::PushButtonB)
        .op("PushButtonReload", &Probe::PushButtonReload)
        .op("PushButtonLater", &Probe::PushButtonLater)
        .op("PushButtonKeep", &Probe::PushButtonKeep)
        .numberOp("SetLevel", &Probe::SetLevel);
    return b.build();
  }

  void OnActivate() override { calls().push_back(name + ".OnActivate"); }
  void Start() override { calls().push_back(name + ".Start"); }
  void Update() override { ++updates; }
  void OnDestroy() override { calls().push_back(name + ".OnDestroy"); }

  void PushButtonA() {
    calls().push_back(name + ".A");
    play(se);
  }
  void PushButtonB() {
    calls().push_back(name + ".B");
    if (target) target->hide();
  }
  void PushButtonReload() { loadScene("Test"); }
  void PushButtonLater() { schedule(1.0, &Probe::Later); }
  void PushButtonKeep() { keepAcrossLoads(); }
  void SetLevel(float v) {
    calls().push_back(name + ".SetLevel " + std::to_string(static_cast<int>(v)));
  }

  // Every call made by any probe, in order; tests clear it.
  static std::vector<std::string>& calls() {
    static std::vector<std::string> all;
    return all;
  }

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
  void Later() { calls().push_back(name + ".Later"); }
};

}  // namespace sea::test
