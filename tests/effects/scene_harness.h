#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/controller_types.h"
#include "runtime/controller_registry.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "runtime/scene_loader.h"
#include "support/test_services.h"

namespace sea::test {

// A fixture scene, given as JSON text, running on the game's controller types; the files it
// names are in `folder`.
class SceneHarness {
 public:
  explicit SceneHarness(const std::string& sceneText, const std::filesystem::path& folder = ".") {
    Diagnostics problems;
    scene_ = loadSceneText(sceneText, "fixture.json", folder, registry_, problems);
    EXPECT_TRUE(problems.empty()) << problems.report();
    runtime_ =
        std::make_unique<Runtime>(*scene_, registry_, host_.services, host_.audio, host_.journal);
    runtime_->start();
  }

  void frames(int n) {
    for (int k = 0; k < n; ++k)
      runtime_->frame(runtime_->time() + 1.0 / 60);
  }
  Node& node(const std::string& name) { return *runtime_->scene().find(name); }
  Runtime& runtime() { return *runtime_; }
  EventJournal& journal() { return host_.journal; }
  const LoadedScene& loaded() const { return *scene_; }

 private:
  ControllerRegistry registry_{controllerTypes()};
  std::unique_ptr<LoadedScene> scene_;
  TestServices host_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace sea::test
